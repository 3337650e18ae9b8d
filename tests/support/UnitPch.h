// The headers that nearly every test program includes: the test framework and
// the standard library. Compiled once and reused by each program (Qt's
// programs add their own, tests/support/TestPch.h).
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>
