// Headers every test file includes, parsed once per test program; window headers only where
// the program links the widgets.
#pragma once
#include "CorePch.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if __has_include(<QWidget>)
#include "WidgetsPch.h"
#endif
