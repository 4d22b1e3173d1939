#pragma once
// The one place that includes <windows.h>, with the lean macros set by the build.
#include <windows.h>
