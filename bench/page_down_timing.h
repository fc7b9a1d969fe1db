#pragma once
// Timing Page Down keys in a benchmark view: each key, and the paint it asks for, timed on its own.

#include <algorithm>
#include <functional>
#include <vector>

#include "bench/bench_support.h"
#include "bench/bench_view_host.h"
#include "document/view_slot.h"
#include "view/view_keys.h"

// A benchmark window that remembers whether the view logic asked for a repaint.
class RepaintTrackingHost : public BenchViewHost {
public:
  bool dirty = false;

  void invalidate(const ViewRect&) override { dirty = true; }
  void invalidateAll() override { dirty = true; }
  void scrollPixels(int, int, const ViewRect&) override { dirty = true; }
};

// The median of `keys` Page Down keys from where the view stands, each followed by `paint` when
// it asked for one; the slowest in `worst` when given.
inline double medianPageDownMs(ViewSlot& slot, RepaintTrackingHost& host, int keys,
                               const std::function<void()>& paint, double* worst)
{
  std::vector<double> times;
  times.reserve(static_cast<size_t>(keys));
  for (int i = 0; i < keys; ++i)
    times.push_back(medianMs(
        [&] {
          host.dirty = false;
          virtualKey(slot, ViewKey::PageDown, {}, host);
          if (host.dirty)
            paint();
          return static_cast<int64_t>(slot.topRecord);
        },
        1));
  std::sort(times.begin(), times.end());
  if (worst != nullptr)
    *worst = times.back();
  return times[times.size() / 2];
}
