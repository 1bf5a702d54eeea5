#pragma once
// Button function codes travel through signals as values.

#include <QMetaType>

#include "keys/KeyCode.h"

Q_DECLARE_METATYPE(kqm::keys::KeyCode)
