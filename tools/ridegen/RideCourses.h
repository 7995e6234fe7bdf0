#pragma once
// The courses of the demo park's track rides, one point per frame of their
// track files: the track generator writes them as keys, the model
// generator lays the rails and channels along them. The points lie evenly
// along each course (its length counted up and down its slopes too), so
// that vehicles a fixed number of keyframes apart keep the same distance
// all round the lap and run as one train.
#include <vector>

namespace ridecourses {

struct CoursePoint {
  double x, y, z;
  double heading;  // about the vertical axis, radians, along the course
  double pitch;    // up the course's slope, radians, negative going down
};

struct Course {
  const char* trackFile;  // under objects/paths
  int frames;             // the course has frames + 1 points, the last on the first
  int speed;              // frames a second
  int keysPerFrame;
  std::vector<CoursePoint> points;
  double length;  // of a lap, along its slopes
};

// The distance between two neighbouring keyframes of the course.
double KeyframeLength(const Course& course);

// The little train: a lap of 12 s round two straights and two bends. It
// waits on the middle of its south straight (x = 0, z = -kMiniTrainRadius),
// where it sets off east.
constexpr double kMiniTrainStraight = 6.0;  // half the straights' length
constexpr double kMiniTrainRadius = 6.0;
Course MiniTrain();
// The roller coaster: out of the station onto a slow lift, a steep drop and
// a fast run over hills back round. Its script acts at frames 57, 97, 156
// and 483 of its 520.
Course Coaster();
// The log flume: boats climb a lift, wind down a channel, shoot down a
// chute into the pool (frames 452 to 462 of its 500; its script brakes the
// boats there) and float back into the station, which holds the last 30
// frames of the lap and the first ones of the next. Its boats run each on
// its own and move by whole keyframes: many keys per frame keep the slowest
// of them moving however many frames a second the game draws.
constexpr int kFlumePoolFrame = 456;
Course Flume();

// The steam train: a long flat lap of two straights and two bends whose
// west end crosses a footpath twice. Many keys per frame, so that its three
// cars, which stand a fixed number of keyframes apart, run close behind one
// another. It waits on the middle of its south straight.
constexpr double kSteamTrainStraight = 15.0;
constexpr double kSteamTrainRadius = 5.0;
Course SteamTrain();

}  // namespace ridecourses
