#pragma once
// GlContext: whether a GL context is current on this thread. GL objects are released only while
// one is; once the window (and with it the context) is gone they died with it, and calling GL
// then would crash.

namespace strike {

bool glContextCurrent();

} // namespace strike
