#pragma once

// The Qt events a test lets run.

namespace Quorvane::Testing {

// Runs the Qt events that are waiting, queued drops included.
void ProcessEvents();

} // namespace Quorvane::Testing
