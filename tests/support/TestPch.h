// The headers that nearly every test program driving windows includes: those
// of every test program, and Qt's widgets. Compiled once and
// reused by each such program, they are most of what those programs cost to
// compile.
#pragma once

// Qt's keywords as macros would rename the system's own words (a caption
// button manager's `slots`) in every file that gets these headers.
#define QT_NO_KEYWORDS

#include "tests/support/UnitPch.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
