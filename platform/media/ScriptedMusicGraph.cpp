/*
 * Records each request made of a music graph into a shared MusicScript for a test to check, and
 * keeps its own play state and position. Each new graph makes itself the script's current graph.
 * It clears that pointer on destruction only if no newer graph has taken its place.
 */
#include "platform/media/ScriptedMusicGraph.h"

#include "platform/os/Path.h"

namespace plat {

ScriptedMusicGraph::ScriptedMusicGraph(std::shared_ptr<MusicScript> script)
    : script_(std::move(script)) {
  script_->current = this;
}

ScriptedMusicGraph::~ScriptedMusicGraph() {
  if (script_->current == this) script_->current = nullptr;
}

MediaResult ScriptedMusicGraph::SetSource(std::string_view path) {
  if (!FileExists(path)) return kMediaFileNotFound;
  script_->sources.emplace_back(path);
  hasSource_ = true;
  position_ = 0;
  return kMediaOk;
}

MediaResult ScriptedMusicGraph::Run() {
  ++script_->runs;
  // The run is counted before the check, so runs includes calls refused for want of a source.
  if (!hasSource_) return kMediaWrongState;
  state_ = GraphState::Running;
  return kMediaOk;
}

MediaResult ScriptedMusicGraph::Stop() {
  ++script_->stops;
  state_ = GraphState::Stopped;
  return kMediaOk;
}

MediaResult ScriptedMusicGraph::SeekToStart() {
  ++script_->seeks;
  position_ = 0;
  return kMediaOk;
}

MusicGraphFactory ScriptedMusicGraph::Factory(std::shared_ptr<MusicScript> script) {
  return [script] { return std::make_unique<ScriptedMusicGraph>(script); };
}

}  // namespace plat
