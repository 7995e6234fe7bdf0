#pragma once
// The park's land: a grey-scale height map turned into a smoothed grid of
// vertices over x and z from -512 to 512, with ground heights at any point
// and the terrain point under a ray; and the 128 by 128 grid of 4-unit cells
// over -256..256 that records footpaths, litter, placed objects and planted
// objects, and keeps the path finder's walkability in step with the paths.
#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineString.h"
#include "platform/math/Types.h"
#include "world/CLandscapeCell.h"
#include "world/CellGridLinks.h"
#include "world/render/GroundLayerSplit.h"

namespace plat {
class Texture;
}
class SceneStream;
class ZOdevuvGameObject;
class ZOdevuvSubMesh;
class ZOdevuvTexture;

class CHeightMapHandlerClass {
 public:
  static constexpr int32_t kCellsPerSide = 128;
  static constexpr int32_t kCellCount = kCellsPerSide * kCellsPerSide;
  static constexpr float kCellSize = 4.0f;
  static constexpr float kGridHalfExtent = 256.0f;
  static constexpr float kLandHalfExtent = 512.0f;
  // The park's height map, a game path.
  static constexpr const char* kHeightMapFile = "images\\heightmaps\\PK_heightmap.dds";
  // The height map is square and at least this many texels on a side.
  static constexpr int32_t kMinImageSide = 2;

  struct TerrainVertex {
    plat::Vec3 position;
    plat::Vec3 normal;
  };

  CHeightMapHandlerClass();
  ~CHeightMapHandlerClass();
  CHeightMapHandlerClass(const CHeightMapHandlerClass&) = delete;
  CHeightMapHandlerClass& operator=(const CHeightMapHandlerClass&) = delete;

  // Loads the height-map image (a game path) through the engine's texture,
  // after freeing what an earlier load left. Images that are not square, that
  // are smaller than kMinImageSide or that are not 32-bit are refused with a
  // message on the debugger output; false then, with nothing loaded.
  bool LoadHeightMap(const char* fileName);
  // Stores the base folder, reads the heights from the loaded image and
  // builds the cells and the vertex grid.
  void Init(const EngineString& baseFolder);
  // Samples from the image's texels (mean of red, green and blue, the image's
  // last row first), then smoothed in place by a 3 x 3 mean.
  void ComputeHeights();
  // A fresh cell grid, then the vertex grid from the samples.
  void InitCells();

  // The ground height at world x, z (y is ignored); 0 off the land and on its
  // last row and column, which have no quad.
  float GetHeight(const plat::Vec3& point) const;
  // The point where the ray meets the ground things stand on (the vertex
  // grid sunk as GetHeight sinks it), searched in a window of quads around
  // where the ray crosses y = 0.
  bool Pick(float originX, float originY, float originZ, float directionX, float directionY, float directionZ,
            plat::Vec3& out) const;
  void Release();

  const EngineString& GetBaseFolder() const { return m_baseFolder; }
  int32_t GetColumns() const { return m_columns; }
  int32_t GetRows() const { return m_rows; }
  const std::vector<float>& GetSamples() const { return m_samples; }
  const std::vector<TerrainVertex>& GetVertices() const { return m_vertices; }

  // Cells. (i, j) counts along x and z; every operation ignores cells
  // outside 0..127 (false, or nothing done).
  static bool WorldToCell(float x, float y, float z, int32_t& i, int32_t& j);
  // Sets the links and brings the path finder's map in step with the grid.
  void SetCellGridLinks(CellGridLinks links);
  const CellGridLinks& GetCellGridLinks() const { return m_links; }

  bool GetCell(int32_t i, int32_t j, CLandscapeCell& out) const;
  bool GetCellPosition(int32_t i, int32_t j, plat::Vec3& out) const;
  bool GetCellObjectId(int32_t i, int32_t j, int32_t& id) const;
  void SetCellObjectId(int32_t i, int32_t j, int32_t id);
  bool IsPathCell(int32_t i, int32_t j) const;
  // Calls visit(i, j, cell) for every path cell, j outer and i inner: a
  // look at the paths alone, not at all 16384 cells.
  template <class Visit>
  void ForEachPathCell(Visit&& visit) const {
    for (size_t word = 0; word < m_pathBits.size(); ++word) {
      for (uint64_t bits = m_pathBits[word]; bits != 0; bits &= bits - 1) {
        const int32_t index = int32_t(word) * kBitsPerWord + std::countr_zero(bits);
        visit(index % kCellsPerSide, index / kCellsPerSide, m_cells[size_t(index)]);
      }
    }
  }
  // True for any point over the grid; out is the cell's centre when the
  // cell's bounds contain the point.
  bool GetCellAtWorld(float x, float y, float z, plat::Vec3& out) const;
  void SetCellLayer(int32_t i, int32_t j, int n, uint16_t value);
  void SetCellLayerAndAddObject(int32_t i, int32_t j, int n, uint16_t value, const CAttraction* object);
  void SetCellName(float x, float y, float z, const char* name);
  // The planted object with the lowest fill value below 1000, or null.
  CAttraction* GetLowestObjectInCell(int32_t i, int32_t j) const;

  // Paths: the counters change only when a cell really becomes or stops
  // being a path or tool cell, so they always equal a recount.
  // type is kTypePath or kTypePathSecondStyle; the cell becomes walkable.
  void AddPathCell(int32_t i, int32_t j, uint16_t type);
  // Path and tool cells become empty, clean and unwalkable.
  void RemovePathCell(int32_t i, int32_t j);
  // A tool cell: counted as path, not walkable.
  void AddType2Cell(int32_t i, int32_t j);

  // Litter (layer 1). A change of a path cell's litter rebuilds the footpaths.
  bool DropLitterAt(float x, float y, float z);
  void DropLitterInCell(int32_t i, int32_t j);
  bool CleanLitterAt(float x, float y, float z);
  bool IsCellLittered(int32_t i, int32_t j) const;

  // Sets the counters from the grid.
  void RecountPathCells();

  // The grid block of the saved scene: every cell, i outer and j inner.
  void SaveCells(SceneStream& stream) const;
  // Reads a block written by SaveCells. At the first stream error the read
  // ends, false, with the grid as it was; otherwise the grid is replaced, the
  // path finder follows its paths and the counters are recounted.
  bool LoadCells(SceneStream& stream);
  // Reads a grid block through as LoadCells does, keeping nothing.
  static bool SkipCells(SceneStream& stream);
  // The grid's cells as they stand (cell (i, j) at j * kCellsPerSide + i),
  // and the grid put back from such a copy as LoadCells leaves it: the path
  // finder follows its paths and the counters are recounted. The fuzz
  // targets reset their park so instead of reading the same 16384 cells
  // again at every input.
  const std::vector<CLandscapeCell>& Cells() const { return m_cells; }
  void RestoreCells(const std::vector<CLandscapeCell>& cells);
  // The cells that may differ from the grid as it was last put back: each
  // cell set one by one since then, listed once, and every cell once the
  // grid was made or read anew.
  const std::vector<int32_t>& ChangedCells() const { return m_changedCells; }
  // Puts back from a copy of the grid's cells (as Cells gives them) the
  // changed cells and the listed ones, with the path finder's walkability
  // of those cells and the counters as RestoreCells leaves them. For a grid
  // last put back from the same copy (or one that differs from it only in
  // the listed cells) it is RestoreCells at the cost of the cells that
  // changed: an input that touches a few cells does not cost the fuzz
  // targets a copy of all 16384. Listed indices outside the grid are
  // ignored.
  void RestoreChangedCells(const std::vector<CLandscapeCell>& cells, const std::vector<int32_t>& listed = {});

  // --- Drawing the land (CHeightMapHandlerClassRender.cpp) ----------------
  // Five tiled layer textures blended through four alpha maps that span the
  // land once.
  static constexpr int kLayerCount = 5;
  static constexpr int kAlphaMapCount = 4;
  static constexpr int32_t kAlphaMapSide = 512;
  static constexpr float kDefaultTextureScale = 50.0f;
  // The five layers from the base folder; the four alpha maps blank until
  // LoadAlphaMaps. Init calls it.
  void LoadLayerTextures();
  // Replaces the four alpha maps with the files below the folder (a scene
  // load calls it again). A file that cannot be read leaves its map null.
  void LoadAlphaMaps(const EngineString& baseFolder);
  // Draws the base-map model with the "Landscape" effect, lit by light 0 (or
  // the fixed sun without lights) and shaded by the shadow map, each
  // sub-mesh's triangles grouped by the masks that show on them (grouped
  // at its first draw after the alpha maps load). Nothing without the
  // effect or the model.
  void Render(const ZOdevuvGameObject* baseMap) const;
  // How many times each layer repeats over the land.
  void SetTextureScale(float scale) { m_textureScale = scale; }
  float GetTextureScale() const { return m_textureScale; }
  const std::shared_ptr<plat::Texture>& GetLayerTexture(int n) const { return m_layerTextures[n]; }
  const std::shared_ptr<plat::Texture>& GetAlphaMap(int n) const { return m_alphaMaps[n]; }
  // The four maps in the channels of one texture, which the ground reads.
  const std::shared_ptr<plat::Texture>& GetAlphaMapPack() const { return m_alphaMapPack; }
  void ReleaseLandTextures();

 private:
  static bool InGrid(int32_t i, int32_t j) { return i >= 0 && j >= 0 && i < kCellsPerSide && j < kCellsPerSide; }
  const CLandscapeCell* CellAt(int32_t i, int32_t j) const;
  // The cell, counted as changed: every change of a cell goes through here.
  CLandscapeCell* CellToChange(int32_t i, int32_t j);
  // A cell's part in the counters, and the counters.
  struct PathCount {
    int32_t paths = 0;
    int32_t littered = 0;
  };
  static PathCount PartOf(const CLandscapeCell& cell);
  PathCount CountPathCells() const;
  void SetCounters(PathCount count);
  // Lists the cell as changed, with its part in the counters as it was
  // before the change (see RestoreChangedCells).
  void MarkChanged(int32_t index);
  void MarkAllChanged();
  void ForgetChanges();
  // Every change of whether a cell is a path goes through here.
  void MarkWalkable(int32_t i, int32_t j, bool walkable);
  void SyncWalkability();
  // After the grid was replaced whole.
  void FollowNewGrid();
  void AddCounted(CLandscapeCell& cell);
  void SetLitter(int32_t i, int32_t j, uint16_t state);
  void CountLitter(int32_t change);

  bool CheckImage(const ZOdevuvTexture& texture, const char* fileName) const;
  // The sub-mesh's triangles grouped by their masks, made at its first draw
  // with the current maps; null for a sub-mesh without buffers.
  GroundSplit* GroundSplitOf(plat::Device& device, const ZOdevuvSubMesh& part) const;
  // The maps changed: the groups are made again at the next draw.
  void ForgetGroundSplits();
  void FreeHeightMap();
  void BuildVertices();
  void ComputeNormals();
  float VertexY(int32_t c, int32_t r) const { return m_vertices[size_t(r) * m_columns + c].position.y; }
  const plat::Vec3& VertexAt(int32_t c, int32_t r) const { return m_vertices[size_t(r) * m_columns + c].position; }
  bool HitTriangle(int32_t c0, int32_t r0, int32_t c1, int32_t r1, int32_t c2, int32_t r2, const plat::Vec3& origin,
                   const plat::Vec3& end, plat::Vec3& hit) const;

  EngineString m_baseFolder;
  std::unique_ptr<ZOdevuvTexture> m_heightMapTexture;
  int32_t m_imageWidth = 0;
  int32_t m_imageHeight = 0;
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  std::vector<float> m_samples;
  std::vector<TerrainVertex> m_vertices;
  std::vector<CLandscapeCell> m_cells;
  // What LoadCells reads into before the grid is replaced (see there).
  std::vector<CLandscapeCell> m_spareCells;
  // See ChangedCells. A cell's flags say whether it is listed and what it
  // added to the counters before it first changed; the count is that of
  // the grid when it was last put back (of the blank cells it was made
  // with, before that).
  // Which cells are paths, a bit each (cell (i, j) at j * kCellsPerSide + i),
  // kept with the path finder's walkability.
  static constexpr int32_t kBitsPerWord = 64;
  std::vector<uint64_t> m_pathBits = std::vector<uint64_t>(kCellCount / kBitsPerWord);
  static constexpr uint8_t kListed = 1;
  static constexpr uint8_t kWasCounted = 2;
  static constexpr uint8_t kWasLittered = 4;
  std::vector<int32_t> m_changedCells;
  std::vector<uint8_t> m_changedFlags = std::vector<uint8_t>(kCellCount);
  PathCount m_countWhenRestored;
  CellGridLinks m_links;
  std::shared_ptr<plat::Texture> m_layerTextures[kLayerCount];
  std::shared_ptr<plat::Texture> m_alphaMaps[kAlphaMapCount];
  std::shared_ptr<plat::Texture> m_alphaMapPack;
  // Where the pack's masks are above zero, and the ground's sub-meshes
  // grouped by it; both made at the first draw after the maps load.
  mutable std::unique_ptr<MaskCoverage> m_maskCoverage;
  mutable std::unordered_map<const ZOdevuvSubMesh*, GroundSplit> m_groundSplits;
  float m_textureScale = kDefaultTextureScale;
};
