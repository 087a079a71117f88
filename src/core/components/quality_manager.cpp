/*
 * Compares the system's memory with a fixed limit and asks for 30 or 60 frames a second; the
 * verdict sits in one global record, so static callers need no component instance.
 */
#include "core/components/quality_manager.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/platform.h"

namespace {

constexpr int kLowMemoryMegabytes = 2048;

struct Quality {
  bool lowPerformance = false;
};

}  // namespace

bool QualityManager::LowPerformance() { return Global<Quality>().lowPerformance; }
void QualityManager::SetLowPerformance(bool low) { Global<Quality>().lowPerformance = low; }

void QualityManager::ConfigureFor(int memoryMegabytes) {
  // The limit itself counts as low: 2048 gives 30 frames a second, 2049 gives 60.
  SetLowPerformance(memoryMegabytes <= kLowMemoryMegabytes);
  frame::SetTargetRate(LowPerformance() ? 30 : 60);
}

void QualityManager::OnCreated() { ConfigureFor(platform::SystemMemoryMegabytes()); }
