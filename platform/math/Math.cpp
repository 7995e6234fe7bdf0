/*
 * Implements the vector, matrix, plane, quaternion and colour helpers declared in Math.h for row
 * vectors. A point is multiplied as v * M, so a composite transform reads left to right, as in
 * world * view * proj. Functions that take an out-parameter finish reading their inputs before
 * they write through it, which is what lets out alias an input. Most matrices start from
 * IdentityMatrix and are then patched in place. Projection and unprojection both go through
 * Vec3TransformCoord, and inversion shares one set of 2x2 minors with the determinant.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace plat {

// ---------------------------------------------------------------- vectors

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 operator*(float s, const Vec3& a) { return a * s; }
Vec3 operator/(const Vec3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// The comparison is exact, with no tolerance: two results that differ only by float rounding
// compare unequal.
bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
Vec2 operator+(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(const Vec2& a, float s) { return {a.x * s, a.y * s}; }

float Vec2Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float Vec3Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// For unit axes, (1,0,0) x (0,1,0) = (0*0-0*1, 0*1-1*0, 1*1-0*0) = (0,0,1).
Vec3 Vec3Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Lets callers compare lengths without taking a square root.
float Vec3LengthSq(const Vec3& v) { return Vec3Dot(v, v); }
float Vec3LengthOf(const Vec3& v) { return std::sqrt(Vec3LengthSq(v)); }

// A zero vector has no direction, so it yields the zero vector rather than the NaNs that 0/0 would
// give. The test is exact, so a tiny but nonzero vector is still divided.
Vec3* Vec3NormalizeTo(Vec3* out, const Vec3& v) {
  const float len = Vec3LengthOf(v);
  *out = len == 0.0f ? Vec3{} : v / len;
  return out;
}

Vec3 Vec3Normalized(const Vec3& v) {
  Vec3 out;
  Vec3NormalizeTo(&out, v);
  return out;
}

// s = 0 gives a, and s = 1 gives a + (b - a), which may differ from b by rounding. Values of s
// outside 0..1 extrapolate.
Vec3 Vec3Lerp(const Vec3& a, const Vec3& b, float s) { return a + (b - a) * s; }

// The minimum is taken per component, so the result need not equal either input:
// min((1,5,0),(3,2,0)) = (1,2,0). Paired with Vec3Maximize, it grows a bounding box.
Vec3 Vec3Minimize(const Vec3& a, const Vec3& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vec3 Vec3Maximize(const Vec3& a, const Vec3& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Output component j is the dot product of v with column j, so the translation sits in row 3. The
// result is built in r before *out is written, so out may be &v.
Vec4* Vec4Transform(Vec4* out, const Vec4& v, const Matrix& m) {
  const Vec4 r{
      v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
      v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
      v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
      v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3],
  };
  *out = r;
  return out;
}

// Setting w to 1 makes row 3, the translation, take effect, unlike Vec3TransformNormal.
Vec4* Vec3Transform(Vec4* out, const Vec3& v, const Matrix& m) {
  return Vec4Transform(out, Vec4{v.x, v.y, v.z, 1.0f}, m);
}

// With a perspective matrix whose m[2][3] is 1 and whose m[3][3] is 0, w comes out as the point's
// z. A point at z = 2 therefore has its x, y and z divided by 2.
Vec3* Vec3TransformCoord(Vec3* out, const Vec3& v, const Matrix& m) {
  Vec4 r;
  Vec3Transform(&r, v, m);
  // A point on the eye plane has no projection; zero is safer for callers
  // than the infinities a division would spread.
  *out = r.w == 0.0f ? Vec3{} : Vec3{r.x / r.w, r.y / r.w, r.z / r.w};
  return out;
}

// Setting w to 0 drops row 3, so directions are rotated and scaled but never moved. The result is
// not renormalised.
Vec3* Vec3TransformNormal(Vec3* out, const Vec3& v, const Matrix& m) {
  Vec4 r;
  Vec4Transform(&r, Vec4{v.x, v.y, v.z, 0.0f}, m);
  *out = {r.x, r.y, r.z};
  return out;
}

float Vec4Dot(const Vec4& a, const Vec4& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Vec4LengthOf(const Vec4& v) { return std::sqrt(Vec4Dot(v, v)); }

// Applies the same zero rule as Vec3NormalizeTo, over all four components.
Vec4* Vec4NormalizeTo(Vec4* out, const Vec4& v) {
  const float len = Vec4LengthOf(v);
  *out = len == 0.0f ? Vec4{} : Vec4{v.x / len, v.y / len, v.z / len, v.w / len};
  return out;
}

namespace {

// Vec3Unproject divides by width, height and maxZ - minZ, so it turns away any viewport in which
// one of them is zero.
bool ViewportIsEmpty(const Viewport& vp) {
  return vp.width == 0 || vp.height == 0 || vp.maxZ == vp.minZ;
}

}  // namespace

// NDC x in -1..1 maps to vp.x..vp.x+width, and y is flipped because NDC y grows upward while
// screen y grows downward. NDC z in 0..1 maps to minZ..maxZ. Example: ndc (0, 0, 0.5) in a 640x480
// viewport at (0,0) with depth 0..1 lands at (320, 240, 0.5).
Vec3* Vec3Project(Vec3* out, const Vec3& v, const Viewport& vp, const Matrix& proj,
                  const Matrix& view, const Matrix& world) {
  Vec3 ndc;
  Vec3TransformCoord(&ndc, v, world * view * proj);
  const float w = static_cast<float>(vp.width);
  const float h = static_cast<float>(vp.height);
  *out = {static_cast<float>(vp.x) + (1.0f + ndc.x) * w * 0.5f,
          static_cast<float>(vp.y) + (1.0f - ndc.y) * h * 0.5f,
          vp.minZ + ndc.z * (vp.maxZ - vp.minZ)};
  return out;
}

// Solves Vec3Project's viewport formulas back to NDC, then sends the result through the inverse of
// world * view * proj. Example: (320, 240, 0.5) in that same viewport gives ndc (0, 0, 0.5). The
// determinant test is exact, so only a determinant of exactly 0 counts as singular.
Vec3* Vec3Unproject(Vec3* out, const Vec3& v, const Viewport& vp, const Matrix& proj,
                    const Matrix& view, const Matrix& world) {
  Matrix inv;
  if (ViewportIsEmpty(vp) || !MatrixInverse(&inv, nullptr, world * view * proj)) {
    return nullptr;
  }
  const Vec3 ndc{2.0f * (v.x - static_cast<float>(vp.x)) / static_cast<float>(vp.width) - 1.0f,
                 1.0f - 2.0f * (v.y - static_cast<float>(vp.y)) / static_cast<float>(vp.height),
                 (v.z - vp.minZ) / (vp.maxZ - vp.minZ)};
  return Vec3TransformCoord(out, ndc, inv);
}

// --------------------------------------------------------------- matrices

Matrix operator*(const Matrix& a, const Matrix& b) {
  // Row i of the product is a's row i weighing b's rows, added in the order
  // of the dot product; a row at a time, the compiler uses vector lanes.
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    float row[4];
    for (int j = 0; j < 4; ++j) row[j] = a.m[i][0] * b.m[0][j];
    for (int k = 1; k < 4; ++k) {
      for (int j = 0; j < 4; ++j) row[j] += a.m[i][k] * b.m[k][j];
    }
    // The product goes into the fresh r, so a, b and the assignment target may all be the same
    // matrix.
    for (int j = 0; j < 4; ++j) r.m[i][j] = row[j];
  }
  return r;
}

// A NaN element never equals itself, so a matrix holding a NaN never compares equal, not even to
// itself.
bool operator==(const Matrix& a, const Matrix& b) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (a.m[i][j] != b.m[i][j]) return false;
    }
  }
  return true;
}

// Sets only the diagonal; the other twelve elements come from Matrix's default initialisation.
Matrix IdentityMatrix() {
  Matrix r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
  return r;
}

Matrix* MatrixIdentity(Matrix* out) {
  *out = IdentityMatrix();
  return out;
}

// The test is exact, so a product whose diagonal rounds to 0.9999999 is not the identity.
bool MatrixIsIdentity(const Matrix& m) { return m == IdentityMatrix(); }

Matrix* MatrixMultiply(Matrix* out, const Matrix& a, const Matrix& b) {
  *out = a * b;
  return out;
}

namespace {

// The 2x2 minors of rows 0-1 and rows 2-3 shared by the determinant and the
// cofactor expansion of the inverse.
struct Minors {
  // The s values are the six 2x2 determinants of rows 0-1 over the column pairs 01, 02, 03, 12, 13
  // and 23, in that order. The c values are the same minors for rows 2-3.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;
  explicit Minors(const Matrix& m)
      : s0(m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1]),
        s1(m.m[0][0] * m.m[1][2] - m.m[1][0] * m.m[0][2]),
        s2(m.m[0][0] * m.m[1][3] - m.m[1][0] * m.m[0][3]),
        s3(m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]),
        s4(m.m[0][1] * m.m[1][3] - m.m[1][1] * m.m[0][3]),
        s5(m.m[0][2] * m.m[1][3] - m.m[1][2] * m.m[0][3]),
        c0(m.m[2][0] * m.m[3][1] - m.m[3][0] * m.m[2][1]),
        c1(m.m[2][0] * m.m[3][2] - m.m[3][0] * m.m[2][2]),
        c2(m.m[2][0] * m.m[3][3] - m.m[3][0] * m.m[2][3]),
        c3(m.m[2][1] * m.m[3][2] - m.m[3][1] * m.m[2][2]),
        c4(m.m[2][1] * m.m[3][3] - m.m[3][1] * m.m[2][3]),
        c5(m.m[2][2] * m.m[3][3] - m.m[3][2] * m.m[2][3]) {}
  // This is a Laplace expansion over rows 0-1. Each top minor pairs with the bottom minor on the
  // complementary columns, for example s0 (columns 0,1) with c5 (columns 2,3). For the identity,
  // s0 = c5 = 1 and all other terms are 0, giving 1.
  float Determinant() const {
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  }
};

}  // namespace

float MatrixDeterminant(const Matrix& m) { return Minors(m).Determinant(); }

// Builds the adjugate from one row's entries and the shared minors, already transposed, and scales
// it by 1/d. det is written even when the matrix turns out singular. A matrix that is nearly
// singular but not exactly so still inverts, with very large elements.
Matrix* MatrixInverse(Matrix* out, float* det, const Matrix& m) {
  const Minors k(m);
  const float d = k.Determinant();
  if (det) *det = d;
  if (d == 0.0f) return nullptr;
  const float inv = 1.0f / d;
  const float(*a)[4] = m.m;
  Matrix r;
  r.m[0][0] = (a[1][1] * k.c5 - a[1][2] * k.c4 + a[1][3] * k.c3) * inv;
  r.m[0][1] = (-a[0][1] * k.c5 + a[0][2] * k.c4 - a[0][3] * k.c3) * inv;
  r.m[0][2] = (a[3][1] * k.s5 - a[3][2] * k.s4 + a[3][3] * k.s3) * inv;
  r.m[0][3] = (-a[2][1] * k.s5 + a[2][2] * k.s4 - a[2][3] * k.s3) * inv;
  r.m[1][0] = (-a[1][0] * k.c5 + a[1][2] * k.c2 - a[1][3] * k.c1) * inv;
  r.m[1][1] = (a[0][0] * k.c5 - a[0][2] * k.c2 + a[0][3] * k.c1) * inv;
  r.m[1][2] = (-a[3][0] * k.s5 + a[3][2] * k.s2 - a[3][3] * k.s1) * inv;
  r.m[1][3] = (a[2][0] * k.s5 - a[2][2] * k.s2 + a[2][3] * k.s1) * inv;
  r.m[2][0] = (a[1][0] * k.c4 - a[1][1] * k.c2 + a[1][3] * k.c0) * inv;
  r.m[2][1] = (-a[0][0] * k.c4 + a[0][1] * k.c2 - a[0][3] * k.c0) * inv;
  r.m[2][2] = (a[3][0] * k.s4 - a[3][1] * k.s2 + a[3][3] * k.s0) * inv;
  r.m[2][3] = (-a[2][0] * k.s4 + a[2][1] * k.s2 - a[2][3] * k.s0) * inv;
  r.m[3][0] = (-a[1][0] * k.c3 + a[1][1] * k.c1 - a[1][2] * k.c0) * inv;
  r.m[3][1] = (a[0][0] * k.c3 - a[0][1] * k.c1 + a[0][2] * k.c0) * inv;
  r.m[3][2] = (-a[3][0] * k.s3 + a[3][1] * k.s1 - a[3][2] * k.s0) * inv;
  r.m[3][3] = (a[2][0] * k.s3 - a[2][1] * k.s1 + a[2][2] * k.s0) * inv;
  *out = r;
  return out;
}

// The transpose is built in r so that out may be &m.
Matrix* MatrixTranspose(Matrix* out, const Matrix& m) {
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r.m[i][j] = m.m[j][i];
  }
  *out = r;
  return out;
}

// The translation lives in row 3 because points are row vectors: (p, 1) * M adds (x, y, z) to p.
Matrix* MatrixTranslation(Matrix* out, float x, float y, float z) {
  *out = IdentityMatrix();
  out->m[3][0] = x;
  out->m[3][1] = y;
  out->m[3][2] = z;
  return out;
}

Matrix* MatrixScaling(Matrix* out, float x, float y, float z) {
  *out = IdentityMatrix();
  out->m[0][0] = x;
  out->m[1][1] = y;
  out->m[2][2] = z;
  return out;
}

// Turning (0,1,0) by 90 degrees yields row 1 = (0, c, s) = (0,0,1).
Matrix* MatrixRotationX(Matrix* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  *out = IdentityMatrix();
  out->m[1][1] = c;
  out->m[1][2] = s;
  out->m[2][1] = -s;
  out->m[2][2] = c;
  return out;
}

// Turning (1,0,0) by 90 degrees yields row 0 = (c, 0, -s) = (0,0,-1).
Matrix* MatrixRotationY(Matrix* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  *out = IdentityMatrix();
  out->m[0][0] = c;
  out->m[0][2] = -s;
  out->m[2][0] = s;
  out->m[2][2] = c;
  return out;
}

// Turning (1,0,0) by 90 degrees yields row 0 = (c, s, 0) = (0,1,0).
Matrix* MatrixRotationZ(Matrix* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  *out = IdentityMatrix();
  out->m[0][0] = c;
  out->m[0][1] = s;
  out->m[1][0] = -s;
  out->m[1][1] = c;
  return out;
}

// The axis is normalised first, so its length does not matter. With axis (0,0,1) the entries
// reduce to MatrixRotationZ's. A zero axis leaves cos(angle) on the first three diagonal entries
// and zeros elsewhere in the 3x3 part.
Matrix* MatrixRotationAxis(Matrix* out, const Vec3& axis, float angle) {
  const Vec3 v = Vec3Normalized(axis);
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  *out = IdentityMatrix();
  out->m[0][0] = t * v.x * v.x + c;
  out->m[0][1] = t * v.x * v.y + s * v.z;
  out->m[0][2] = t * v.x * v.z - s * v.y;
  out->m[1][0] = t * v.x * v.y - s * v.z;
  out->m[1][1] = t * v.y * v.y + c;
  out->m[1][2] = t * v.y * v.z + s * v.x;
  out->m[2][0] = t * v.x * v.z + s * v.y;
  out->m[2][1] = t * v.y * v.z - s * v.x;
  out->m[2][2] = t * v.z * v.z + c;
  return out;
}

// Only the upper 3x3 comes from the quaternion; row 3 and column 3 stay as in the identity, so
// there is no translation. The quaternion is used as given and is not normalised.
Matrix* MatrixRotationQuaternion(Matrix* out, const Quaternion& q) {
  float rows[3][3];
  QuaternionRotationRows(q, rows);
  *out = IdentityMatrix();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out->m[i][j] = rows[i][j];
  }
  return out;
}

// Roll about z comes first, then pitch about x, then yaw about y, since row vectors take z * x * y
// from left to right. With pitch and roll both zero, the result equals MatrixRotationY(yaw).
Matrix* MatrixRotationYawPitchRoll(Matrix* out, float yaw, float pitch, float roll) {
  Matrix z, x, y;
  MatrixRotationZ(&z, roll);
  MatrixRotationX(&x, pitch);
  MatrixRotationY(&y, yaw);
  *out = z * x * y;
  return out;
}

// Each column holds one axis, so a point's view coordinate along an axis is dot(point, axis) -
// dot(eye, axis), and the eye lands at the origin. The axes are used exactly as passed.
Matrix* MatrixViewFromAxes(Matrix* out, const Vec3& right, const Vec3& up, const Vec3& look,
                           const Vec3& eye) {
  const Vec3* axes[3] = {&right, &up, &look};
  Matrix r;
  for (int col = 0; col < 3; ++col) {
    r.m[0][col] = axes[col]->x;
    r.m[1][col] = axes[col]->y;
    r.m[2][col] = axes[col]->z;
    r.m[3][col] = -Vec3Dot(*axes[col], eye);
  }
  r.m[3][3] = 1.0f;
  *out = r;
  return out;
}

// Up is recomputed as z x x, so the up passed in need only lean the right way. Example: eye
// (0,0,0), at (0,0,1) and up (0,1,0) give z = (0,0,1), x = (1,0,0) and the identity. An up
// parallel to the look direction makes x zero and the matrix degenerate.
Matrix* MatrixLookAtLH(Matrix* out, const Vec3& eye, const Vec3& at, const Vec3& up) {
  const Vec3 z = Vec3Normalized(at - eye);
  const Vec3 x = Vec3Normalized(Vec3Cross(up, z));
  return MatrixViewFromAxes(out, x, Vec3Cross(z, x), z, eye);
}

namespace {

// The depth rows shared by both perspective projections.
Matrix* Perspective(Matrix* out, float xScale, float yScale, float zn, float zf) {
  *out = Matrix{};
  out->m[0][0] = xScale;
  out->m[1][1] = yScale;
  // Together with m[3][2] and w = z, depth becomes (z*zf - zn*zf)/(zf - zn)/z. Example: with zn =
  // 1 and zf = 101, z = 1 gives 0/1 = 0, and z = 101 gives (102.01 - 1.01)/101 = 1.
  out->m[2][2] = zf / (zf - zn);
  // Copies the view z into w for the perspective divide; m[3][3] stays 0.
  out->m[2][3] = 1.0f;
  out->m[3][2] = -zn * zf / (zf - zn);
  return out;
}

}  // namespace

// yScale is the cotangent of half the vertical angle, in radians, and x is narrowed by the aspect
// ratio. Example: fovy = pi/2 gives yScale = 1, and an aspect of 2 then gives xScale = 0.5.
Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovy, float aspect, float zn, float zf) {
  const float yScale = 1.0f / std::tan(fovy / 2.0f);
  return Perspective(out, yScale / aspect, yScale, zn, zf);
}

// w and h are the size of the view volume at the near plane. An edge at x = w/2 and z = zn becomes
// zn, which the divide by w = zn turns into 1.
Matrix* MatrixPerspectiveLH(Matrix* out, float w, float h, float zn, float zf) {
  return Perspective(out, 2.0f * zn / w, 2.0f * zn / h, zn, zf);
}

Matrix* MatrixOrthoLH(Matrix* out, float w, float h, float zn, float zf) {
  return MatrixOrthoOffCenterLH(out, -w / 2.0f, w / 2.0f, -h / 2.0f, h / 2.0f, zn, zf);
}

// Maps l..r and b..t to -1..1 and zn..zf to 0..1, with w left at 1. Example: for l = 0 and r =
// 640, m00 = 2/640 and m30 = 640/(0-640) = -1, so x = 640 gives 2 - 1 = 1.
Matrix* MatrixOrthoOffCenterLH(Matrix* out, float l, float r, float b, float t, float zn,
                               float zf) {
  *out = IdentityMatrix();
  out->m[0][0] = 2.0f / (r - l);
  out->m[1][1] = 2.0f / (t - b);
  out->m[2][2] = 1.0f / (zf - zn);
  out->m[3][0] = (l + r) / (l - r);
  out->m[3][1] = (t + b) / (b - t);
  out->m[3][2] = zn / (zn - zf);
  return out;
}

// Subtracts 2*n*n from the first three columns, with d in row 3, so a point p becomes p - 2(n·p +
// d)n. That formula needs a unit normal, which is why the plane is normalised first. Example: the
// plane (0,1,0,0) makes m11 = 1 - 2 = -1, flipping y.
Matrix* MatrixReflect(Matrix* out, const Plane& plane) {
  Plane p;
  PlaneNormalize(&p, plane);
  const float n[4] = {p.a, p.b, p.c, p.d};
  *out = IdentityMatrix();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) out->m[i][j] -= 2.0f * n[i] * n[j];
  }
  return out;
}

// ----------------------------------------------------------------- planes

Plane* PlaneFromPointNormal(Plane* out, const Vec3& point, const Vec3& normal) {
  *out = {normal.x, normal.y, normal.z, -Vec3Dot(point, normal)};
  return out;
}

// Collinear points give a zero normal, and therefore d = 0 as well.
Plane* PlaneFromPoints(Plane* out, const Vec3& a, const Vec3& b, const Vec3& c) {
  return PlaneFromPointNormal(out, a, Vec3Normalized(Vec3Cross(b - a, c - a)));
}

// d is divided too, so PlaneDotCoord afterwards returns the true signed distance. A zero normal
// yields Plane{}, whatever d was.
Plane* PlaneNormalize(Plane* out, const Plane& p) {
  const float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
  *out = len == 0.0f ? Plane{} : Plane{p.a / len, p.b / len, p.c / len, p.d / len};
  return out;
}

// Positive on the side the normal points to; it is a true distance only for a normalised plane.
float PlaneDotCoord(const Plane& p, const Vec3& v) {
  return p.a * v.x + p.b * v.y + p.c * v.z + p.d;
}

float PlaneDotNormal(const Plane& p, const Vec3& v) { return p.a * v.x + p.b * v.y + p.c * v.z; }

// (a,b,c,d) goes through Vec4Transform as a four-vector, with d taking the place of w. The result
// is not renormalised.
Plane* PlaneTransform(Plane* out, const Plane& p, const Matrix& m) {
  Vec4 r;
  Vec4Transform(&r, Vec4{p.a, p.b, p.c, p.d}, m);
  *out = {r.x, r.y, r.z, r.w};
  return out;
}

// ------------------------------------------------------------ quaternions

Quaternion* QuaternionIdentity(Quaternion* out) {
  *out = Quaternion{};
  return out;
}

// Example: an angle of pi about (0,0,5) gives (0,0,1,cos(pi/2)), which is (0,0,1,0) up to
// rounding. A zero axis leaves only w = cos(angle/2).
Quaternion* QuaternionRotationAxis(Quaternion* out, const Vec3& axis, float angle) {
  const Vec3 v = Vec3Normalized(axis) * std::sin(angle / 2.0f);
  *out = {v.x, v.y, v.z, std::cos(angle / 2.0f)};
  return out;
}

// trace is 1 + m00 + m11 + m22, which equals 4w^2 for a pure rotation. trace > 1 therefore means
// |w| > 0.5, so s = 4|w| is safe to divide by. Otherwise the largest diagonal element picks which
// of x, y or z to divide by. Example: the identity gives s = 4 and q = (0,0,0,1).
Quaternion* QuaternionRotationMatrix(Quaternion* out, const Matrix& m) {
  const float(*a)[4] = m.m;
  const float trace = a[0][0] + a[1][1] + a[2][2] + 1.0f;
  Quaternion q;
  if (trace > 1.0f) {
    const float s = 2.0f * std::sqrt(trace);
    q = {(a[1][2] - a[2][1]) / s, (a[2][0] - a[0][2]) / s, (a[0][1] - a[1][0]) / s, 0.25f * s};
  } else if (a[0][0] >= a[1][1] && a[0][0] >= a[2][2]) {
    const float s = 2.0f * std::sqrt(1.0f + a[0][0] - a[1][1] - a[2][2]);
    q = {0.25f * s, (a[0][1] + a[1][0]) / s, (a[0][2] + a[2][0]) / s, (a[1][2] - a[2][1]) / s};
  } else if (a[1][1] >= a[2][2]) {
    const float s = 2.0f * std::sqrt(1.0f + a[1][1] - a[0][0] - a[2][2]);
    q = {(a[0][1] + a[1][0]) / s, 0.25f * s, (a[1][2] + a[2][1]) / s, (a[2][0] - a[0][2]) / s};
  } else {
    const float s = 2.0f * std::sqrt(1.0f + a[2][2] - a[0][0] - a[1][1]);
    q = {(a[0][2] + a[2][0]) / s, (a[1][2] + a[2][1]) / s, 0.25f * s, (a[0][1] - a[1][0]) / s};
  }
  *out = q;
  return out;
}

// Rotation a followed by rotation b, i.e. the product b * a.
Quaternion* QuaternionMultiply(Quaternion* out, const Quaternion& a, const Quaternion& b) {
  // Example: squaring 90 degrees about z, (0,0,s,s) with s = sqrt(0.5), gives z = s*s + s*s = 1
  // and w = s*s - s*s = 0, which is 180 degrees about z.
  const Quaternion r{
      b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y,
      b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
      b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w,
      b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z,
  };
  *out = r;
  return out;
}

// Builds the arc and walks it once. Callers that blend the same pair at many values of t call the
// two halves directly.
Quaternion* QuaternionSlerp(Quaternion* out, const Quaternion& a, const Quaternion& b, float t) {
  return QuaternionSlerpOnArc(out, QuaternionSlerpArc(a, b), a, b, t);
}

SlerpArc QuaternionSlerpArc(const Quaternion& a, const Quaternion& b) {
  SlerpArc arc;
  float dot = QuaternionDot(a, b);
  // Take the shorter way round.
  if (dot < 0.0f) {
    // The sign is applied to b's weight in QuaternionSlerpOnArc, because q and -q are the same
    // rotation.
    arc.sign = -1.0f;
    dot = -dot;
  }
  // Nearly equal rotations fall back to a linear blend, where sin(theta)
  // would lose all precision.
  arc.curved = 1.0f - dot > 0.001f;
  if (arc.curved) {
    // Example: dot = 0.5 gives theta = pi/3 and sinTheta = sqrt(3)/2.
    arc.theta = std::acos(dot);
    arc.sinTheta = std::sin(arc.theta);
  }
  return arc;
}

// ---------------------------------------------------------------- colours

namespace {

unsigned ColorByte(float v) {
  if (!(v > 0.0f)) return 0;  // also catches NaN
  if (v >= 1.0f) return 0xff;
  // Rounds to nearest: 0.5 becomes 127.5 + 0.5, which truncates to 128.
  return static_cast<unsigned>(v * 255.0f + 0.5f);
}

}  // namespace

unsigned ColorToArgb(const Color& c) {
  // Each channel is at most 0xff, so no shift reaches a neighbouring channel. Example: r = 1, a =
  // 1, g = b = 0 gives 0xFFFF0000.
  return ColorByte(c.a) << 24 | ColorByte(c.r) << 16 | ColorByte(c.g) << 8 | ColorByte(c.b);
}

Color ColorFromArgb(unsigned argb) {
  // Each byte is divided by 255, so 0x80 gives about 0.502. A round trip through ColorToArgb
  // therefore keeps a colour only to within steps of 1/255.
  const auto channel = [argb](int shift) {
    return static_cast<float>((argb >> shift) & 0xffu) / 255.0f;
  };
  // Red comes from bits 16-23, green from 8-15 and blue from 0-7, with alpha last, from the top
  // byte.
  return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace plat
