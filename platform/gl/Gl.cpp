/*
 * Defines the function pointers listed in the header and fills them by name through the caller's
 * lookup. Load goes through the whole list even after a miss, and succeeds only if every name was
 * found.
 */
#include "platform/gl/Gl.h"

namespace wb::gl {

#define WB_GL_DEFINE(type, name) type name = nullptr;
WB_GL_FUNCTIONS(WB_GL_DEFINE)
#undef WB_GL_DEFINE

namespace {
bool g_loaded = false;
bool g_es = false;
}  // namespace

void SetEs(bool es) { g_es = es; }
bool IsEs() { return g_es; }

bool Load(ProcLookup lookup, std::string* missing) {
  // A failed reload must not leave the earlier success standing.
  g_loaded = false;
  bool ok = true;
  // The draw wrappers hide the "Raw" in front of the real names.
#define WB_GL_LOAD(type, name)                                                   \
  {                                                                              \
    std::string glName = std::string("gl") + #name;                              \
    if (glName.rfind("glRaw", 0) == 0) glName = "gl" + glName.substr(5);        \
    name = reinterpret_cast<type>(lookup(glName.c_str()));                       \
    if (!name && ok) {                                                           \
      ok = false;                                                                \
      if (missing) *missing = glName;                                            \
    }                                                                            \
  }
  // RawDrawArrays first becomes glRawDrawArrays; dropping five characters and putting gl back
  // gives glDrawArrays, the name the driver knows.
  WB_GL_FUNCTIONS(WB_GL_LOAD)
#undef WB_GL_LOAD
  g_loaded = ok;
  return ok;
}

bool Loaded() { return g_loaded; }

DrawCounter& Counter() {
  static DrawCounter counter;
  return counter;
}

}  // namespace wb::gl
