// The test framework, precompiled once for every test program (tests/CMakeLists.txt).
#pragma once
#pragma GCC system_header

#include <gmock/gmock.h>
#include <gtest/gtest.h>
