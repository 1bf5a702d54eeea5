/*
 * Qt Test slots for turning Qt keys into virtual key codes and names.
 */
#pragma once
#include <QObject>

class VirtualKeysTest : public QObject {
    Q_OBJECT
private slots:
    void translatesKeys_data();
    void translatesKeys();
    void tableHasOneCodePerKey();
    void modifierKeysCountAsHeld();
};
