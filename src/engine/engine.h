#pragma once

// What nearly every game file needs. Physics, drawing, animation, the interface and data are included by
// name.

#include "engine/assets/assets.h"
#include "engine/assets/templates.h"
#include "engine/async/broker.h"
#include "engine/async/event.h"
#include "engine/async/reactive.h"
#include "engine/async/task.h"
#include "engine/async/timers.h"
#include "engine/async/waits.h"
#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/rng.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
