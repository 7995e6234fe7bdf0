#pragma once
// The game's math helpers with their exact formulas: row vectors,
// left-handed conventions. Out-parameters come first and are returned, so
// that calls chain and may alias their inputs. What posing a figure's
// bones takes for each bone of each figure drawn is defined here, so that
// a pose is made in registers: through calls its pieces went through
// memory, which the processor then waited to read back.
#include <cmath>

#include "platform/math/Types.h"

namespace plat {

constexpr float kPi = 3.141592654f;

// Vectors
Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a);
Vec3 operator*(const Vec3& a, float s);
Vec3 operator*(float s, const Vec3& a);
Vec3 operator/(const Vec3& a, float s);
bool operator==(const Vec3& a, const Vec3& b);
Vec2 operator+(const Vec2& a, const Vec2& b);
Vec2 operator-(const Vec2& a, const Vec2& b);
Vec2 operator*(const Vec2& a, float s);

float Vec2Length(const Vec2& v);
float Vec3Dot(const Vec3& a, const Vec3& b);
Vec3 Vec3Cross(const Vec3& a, const Vec3& b);
float Vec3LengthOf(const Vec3& v);
float Vec3LengthSq(const Vec3& v);
Vec3* Vec3NormalizeTo(Vec3* out, const Vec3& v);  // zero stays zero
Vec3 Vec3Normalized(const Vec3& v);
Vec3 Vec3Lerp(const Vec3& a, const Vec3& b, float s);
Vec3 Vec3Minimize(const Vec3& a, const Vec3& b);
Vec3 Vec3Maximize(const Vec3& a, const Vec3& b);
// (x, y, z, 1) * M, divided by w (a w of 0 leaves the undivided result... as 0)
Vec3* Vec3TransformCoord(Vec3* out, const Vec3& v, const Matrix& m);
// (x, y, z, 0) * M
Vec3* Vec3TransformNormal(Vec3* out, const Vec3& v, const Matrix& m);
// (x, y, z, 1) * M, the whole four-vector
Vec4* Vec3Transform(Vec4* out, const Vec3& v, const Matrix& m);
Vec4* Vec4Transform(Vec4* out, const Vec4& v, const Matrix& m);
float Vec4Dot(const Vec4& a, const Vec4& b);
float Vec4LengthOf(const Vec4& v);
Vec4* Vec4NormalizeTo(Vec4* out, const Vec4& v);  // zero stays zero
// World -> screen through world, view, projection and viewport; and back.
// Unproject gives null (out unchanged) for an empty viewport or depth range
// or a singular transform.
Vec3* Vec3Project(Vec3* out, const Vec3& v, const Viewport& vp, const Matrix& proj,
                  const Matrix& view, const Matrix& world);
Vec3* Vec3Unproject(Vec3* out, const Vec3& v, const Viewport& vp, const Matrix& proj,
                    const Matrix& view, const Matrix& world);

// Matrices
Matrix operator*(const Matrix& a, const Matrix& b);  // a then b (row vectors)
bool operator==(const Matrix& a, const Matrix& b);
Matrix* MatrixIdentity(Matrix* out);
Matrix IdentityMatrix();
bool MatrixIsIdentity(const Matrix& m);
Matrix* MatrixMultiply(Matrix* out, const Matrix& a, const Matrix& b);
// Null when the matrix is singular (out is then left unchanged); the
// determinant is stored when det is not null.
Matrix* MatrixInverse(Matrix* out, float* det, const Matrix& m);
float MatrixDeterminant(const Matrix& m);
Matrix* MatrixTranspose(Matrix* out, const Matrix& m);
Matrix* MatrixTranslation(Matrix* out, float x, float y, float z);
Matrix* MatrixScaling(Matrix* out, float x, float y, float z);
Matrix* MatrixRotationX(Matrix* out, float angle);
Matrix* MatrixRotationY(Matrix* out, float angle);
Matrix* MatrixRotationZ(Matrix* out, float angle);
Matrix* MatrixRotationAxis(Matrix* out, const Vec3& axis, float angle);
Matrix* MatrixRotationQuaternion(Matrix* out, const Quaternion& q);
Matrix* MatrixRotationYawPitchRoll(Matrix* out, float yaw, float pitch, float roll);
Matrix* MatrixLookAtLH(Matrix* out, const Vec3& eye, const Vec3& at, const Vec3& up);
// The view matrix of an eye with the given axes, laid out as MatrixLookAtLH
// lays out its own: the axes are the columns, the translation -dot(axis, eye).
Matrix* MatrixViewFromAxes(Matrix* out, const Vec3& right, const Vec3& up, const Vec3& look,
                           const Vec3& eye);
Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovy, float aspect, float zn, float zf);
Matrix* MatrixPerspectiveLH(Matrix* out, float w, float h, float zn, float zf);
Matrix* MatrixOrthoLH(Matrix* out, float w, float h, float zn, float zf);
Matrix* MatrixOrthoOffCenterLH(Matrix* out, float l, float r, float b, float t, float zn,
                               float zf);
// Reflection about a plane (normalised first).
Matrix* MatrixReflect(Matrix* out, const Plane& plane);
// The rotation part (3 by 3) of a unit quaternion's matrix.
inline void QuaternionRotationRows(const Quaternion& q, float rows[3][3]) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  rows[0][0] = 1.0f - 2.0f * (y * y + z * z);
  rows[0][1] = 2.0f * (x * y + z * w);
  rows[0][2] = 2.0f * (x * z - y * w);
  rows[1][0] = 2.0f * (x * y - z * w);
  rows[1][1] = 1.0f - 2.0f * (x * x + z * z);
  rows[1][2] = 2.0f * (y * z + x * w);
  rows[2][0] = 2.0f * (x * z + y * w);
  rows[2][1] = 2.0f * (y * z - x * w);
  rows[2][2] = 1.0f - 2.0f * (x * x + y * y);
}
// scaling, then rotation, then translation (no centres)
inline Matrix* MatrixAffine(Matrix* out, const Vec3& scaling, const Quaternion& rotation,
                            const Vec3& translation) {
  // Scaling x rotation x translation without the products: the rotation's
  // rows scaled, the translation as the last row, each element written
  // once (a matrix made whole and then copied is read back in wider pieces
  // than it was written in, which the processor waits for).
  float rows[3][3];
  QuaternionRotationRows(rotation, rows);
  const float scale[3] = {scaling.x, scaling.y, scaling.z};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out->m[i][j] = rows[i][j] * scale[i];
    out->m[i][3] = 0.0f;
  }
  out->m[3][0] = translation.x;
  out->m[3][1] = translation.y;
  out->m[3][2] = translation.z;
  out->m[3][3] = 1.0f;
  return out;
}

// Planes
Plane* PlaneFromPointNormal(Plane* out, const Vec3& point, const Vec3& normal);
Plane* PlaneFromPoints(Plane* out, const Vec3& a, const Vec3& b, const Vec3& c);
Plane* PlaneNormalize(Plane* out, const Plane& p);
float PlaneDotCoord(const Plane& p, const Vec3& v);
float PlaneDotNormal(const Plane& p, const Vec3& v);
// Transforms a plane by a matrix given as the inverse transpose of the
// point transform, as the game's callers pass it.
Plane* PlaneTransform(Plane* out, const Plane& p, const Matrix& m);

// Quaternions
Quaternion* QuaternionIdentity(Quaternion* out);
inline float QuaternionDot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline Quaternion* QuaternionNormalize(Quaternion* out, const Quaternion& q) {
  const float len = std::sqrt(QuaternionDot(q, q));
  *out = len == 0.0f ? Quaternion{0, 0, 0, 0}
                     : Quaternion{q.x / len, q.y / len, q.z / len, q.w / len};
  return out;
}
Quaternion* QuaternionRotationAxis(Quaternion* out, const Vec3& axis, float angle);
Quaternion* QuaternionRotationMatrix(Quaternion* out, const Matrix& m);
Quaternion* QuaternionMultiply(Quaternion* out, const Quaternion& a, const Quaternion& b);
Quaternion* QuaternionSlerp(Quaternion* out, const Quaternion& a, const Quaternion& b, float t);
// The way from one rotation to another, found once for slerping between the
// two at many points: QuaternionSlerpOnArc(out, QuaternionSlerpArc(a, b),
// a, b, t) gives exactly QuaternionSlerp(out, a, b, t).
struct SlerpArc {
  float theta = 0;
  float sinTheta = 0;
  float sign = 1;
  bool curved = false;  // false: nearly equal rotations, blended linearly
};
SlerpArc QuaternionSlerpArc(const Quaternion& a, const Quaternion& b);
inline Quaternion* QuaternionSlerpOnArc(Quaternion* out, const SlerpArc& arc, const Quaternion& a,
                                        const Quaternion& b, float t) {
  float wa = 1.0f - t;
  float wb = t;
  if (arc.curved) {
    wa = std::sin(arc.theta * wa) / arc.sinTheta;
    wb = std::sin(arc.theta * wb) / arc.sinTheta;
  }
  wb *= arc.sign;
  *out = {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
  return out;
}

// Colours: ARGB words as the device takes them, and back.
unsigned ColorToArgb(const Color& c);  // components clamped to 0..1
Color ColorFromArgb(unsigned argb);

}  // namespace plat
