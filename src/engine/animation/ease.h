#pragma once

// How a movement is spread over its time. Back and Elastic overshoot; Step jumps at the end.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InCirc,
  OutCirc,
  InBack,
  OutBack,
  OutElastic,
  OutBounce,
  Step,
};

// The fraction of the way covered at `time`, which is limited to 0..1. Exactly 0 and 1 at the ends.
float Eased(Ease ease, float time);
