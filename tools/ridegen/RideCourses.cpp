#include "tools/ridegen/RideCourses.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ridecourses {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = kTwoPi / 2;
// The course is measured on this many points of its plan; its length is
// found by halving the range it lies in this many times.
constexpr int kMeasuringPoints = 20000;
constexpr int kLayingRounds = 60;
// The trains run on rails laid on the ground.
constexpr double kRailHeight = 0.05;

// A height profile: (share of the lap's length, height) corners, eased between.
struct Corner {
  double at, height;
};

double Ease(double s) { return s * s * (3.0 - 2.0 * s); }

double HeightAt(const std::vector<Corner>& profile, double t) {
  for (size_t i = 1; i < profile.size(); ++i) {
    if (t > profile[i].at) continue;
    const double span = profile[i].at - profile[i - 1].at;
    const double s = span > 0 ? (t - profile[i - 1].at) / span : 1.0;
    return profile[i - 1].height + (profile[i].height - profile[i - 1].height) * Ease(s);
  }
  return profile.back().height;
}

// A point of the course seen from above, for a share u (0..1) of its plan.
struct Flat {
  double x, z;
};
using Plan = std::function<Flat(double u)>;

// An oval with a sideways swing three times a lap, from its east end.
Plan Oval(double halfLength, double halfWidth, double wiggle) {
  return [=](double u) {
    const double a = kTwoPi * u;
    return Flat{halfLength * std::cos(a), halfWidth * std::sin(a) + wiggle * std::sin(3 * a)};
  };
}

// Two straights along x joined by two half circles, from the middle of the
// south straight eastwards; u runs evenly along it.
Plan Stadium(double halfStraight, double radius) {
  const double straight = 2 * halfStraight, bend = kPi * radius;
  const double lap = 2 * straight + 2 * bend;
  return [=](double u) {
    double s = u * lap;
    if (s < halfStraight) return Flat{s, -radius};
    s -= halfStraight;
    if (s < bend) {
      const double a = -kPi / 2 + s / radius;
      return Flat{halfStraight + radius * std::cos(a), radius * std::sin(a)};
    }
    s -= bend;
    if (s < straight) return Flat{halfStraight - s, radius};
    s -= straight;
    if (s < bend) {
      const double a = kPi / 2 + s / radius;
      return Flat{-halfStraight + radius * std::cos(a), radius * std::sin(a)};
    }
    s -= bend;
    return Flat{-halfStraight + s, -radius};
  };
}

// The share of the lap's length reached at each measuring point of the
// plan, for a lap of that length: along a horizontal step dh the share grows
// by dh / sqrt(length^2 - slope^2), the slope being the height's change per
// share of the lap. Empty when the lap is too short for its slopes.
std::vector<double> SharesFor(double length, const std::vector<double>& steps, const std::vector<Corner>& profile) {
  constexpr double kNudge = 1e-5;
  std::vector<double> share(steps.size() + 1, 0.0);
  for (size_t i = 0; i < steps.size(); ++i) {
    const double slope = (HeightAt(profile, share[i] + kNudge) - HeightAt(profile, share[i] - kNudge)) / (2 * kNudge);
    const double room = length * length - slope * slope;
    if (room <= 0) return {};
    share[i + 1] = share[i] + steps[i] / std::sqrt(room);
  }
  return share;
}

// The course's points at even steps of its length: the plan measured on
// many points, and the lap's length found at which the heights, laid along
// the length, end the lap at its start.
Course Make(const char* file, int frames, int speed, int keys, const Plan& plan, const std::vector<Corner>& profile) {
  std::vector<double> x(kMeasuringPoints + 1), z(x.size()), steps(kMeasuringPoints);
  double flat = 0, climb = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const Flat p = plan(double(i) / kMeasuringPoints);
    x[i] = p.x;
    z[i] = p.z;
    if (i == 0) continue;
    steps[i - 1] = std::hypot(x[i] - x[i - 1], z[i] - z[i - 1]);
    flat += steps[i - 1];
  }
  for (size_t i = 1; i < profile.size(); ++i) climb += std::fabs(profile[i].height - profile[i - 1].height);
  double shortest = flat, longest = flat + 2 * climb;
  for (int round = 0; round < kLayingRounds; ++round) {
    const double length = (shortest + longest) / 2;
    const std::vector<double> share = SharesFor(length, steps, profile);
    if (share.empty() || share.back() > 1.0) {
      shortest = length;
    } else {
      longest = length;
    }
  }
  const double length = longest;
  std::vector<double> share = SharesFor(length, steps, profile);
  for (double& s : share) s /= share.back();
  std::vector<double> y(share.size());
  for (size_t i = 0; i < y.size(); ++i) y[i] = HeightAt(profile, share[i]);
  Course course{file, frames, speed, keys, {}, length};
  for (int f = 0; f <= frames; ++f) {
    const double t = double(f % frames) / frames;
    const size_t i = std::min<size_t>(
        size_t(std::upper_bound(share.begin(), share.end(), t) - share.begin()), share.size() - 1);
    const size_t before = i > 0 ? i - 1 : 0;
    const double span = share[i] - share[before];
    const double s = span > 0 ? (t - share[before]) / span : 0.0;
    const double px = x[before] + (x[i] - x[before]) * s, pz = z[before] + (z[i] - z[before]) * s;
    const double dx = x[i] - x[before], dz = z[i] - z[before], dy = y[i] - y[before];
    course.points.push_back({px, HeightAt(profile, t), pz, std::atan2(dz, dx), std::atan2(dy, std::hypot(dx, dz))});
  }
  return course;
}

}  // namespace

double KeyframeLength(const Course& course) { return course.length / (double(course.frames) * course.keysPerFrame); }

Course MiniTrain() {
  return Make("minitrain_track.txt", 60, 5, 4, Stadium(kMiniTrainStraight, kMiniTrainRadius),
              {{0.0, kRailHeight}, {1.0, kRailHeight}});
}

// The lift and the drop take the frames the script gives them (57 to 97
// and on to 156), a steep share of the lap for their heights.
Course Coaster() {
  const std::vector<Corner> profile = {{0.0, 0.5},  {0.11, 0.5}, {0.186, 4.2}, {0.26, 0.8}, {0.36, 3.4},
                                       {0.46, 1.2}, {0.56, 2.8}, {0.66, 0.8},  {0.76, 2.2}, {0.88, 0.5},
                                       {1.0, 0.5}};
  return Make("skarloop_track.txt", 520, 50, 4, Oval(20.0, 11.0, 2.5), profile);
}

Course Flume() {
  constexpr double kStation = 0.3;
  constexpr double kPool = -0.1;
  const std::vector<Corner> profile = {{0.0, kStation}, {0.128, kStation}, {0.2, 3.0},    {0.56, 2.6},
                                       {0.6, 1.9},      {0.7, 1.85},       {0.74, 1.3},   {0.86, 1.2},
                                       {0.905, kPool},  {0.925, kPool},    {0.935, kStation}, {1.0, kStation}};
  return Make("norwhistle_track.txt", 500, 40, 160, Oval(16.0, 11.0, 1.5), profile);
}

Course SteamTrain() {
  return Make("cobbleton_track.txt", 160, 20, 140, Stadium(kSteamTrainStraight, kSteamTrainRadius),
              {{0.0, kRailHeight}, {1.0, kRailHeight}});
}

}  // namespace ridecourses
