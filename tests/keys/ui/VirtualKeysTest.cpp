/*
 * Checks how Qt keys translate into virtual key codes and key names. Each data row gives a Qt key,
 * modifier flags and a native key symbol, together with the expected code and name. Every row is
 * tried through the direct call and again through a key event. Other slots check that the mapping
 * table lists each Qt key once per keypad flag, always with a named code, and which keys and flags
 * count as a held Shift, Ctrl or Alt.
 */
#include "VirtualKeysTest.h"

#include <QSet>
#include <QTest>

#include "keys/KeyTable.h"
#include "keys/ui/VirtualKeys.h"

using namespace kqm::keys;

void VirtualKeysTest::translatesKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("native");
    QTest::addColumn<int>("vk");
    QTest::addColumn<QString>("name");

    // The modifier flags travel through the table as plain ints and are cast back to
    // KeyboardModifiers in the test.
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("A") << int(Qt::Key_A) << none << 0u << 0x41 << "A";
    QTest::newRow("Z") << int(Qt::Key_Z) << none << 0u << 0x5A << "Z";
    QTest::newRow("digit 0") << int(Qt::Key_0) << none << 0u << 0x30 << "0";
    QTest::newRow("digit 9") << int(Qt::Key_9) << none << 0u << 0x39 << "9";
    // Shift with the exclamation key still expects the code of the 1 key (0x31). The translation
    // goes by the key, not by the character it produces.
    QTest::newRow("shifted 1 is the 1 key") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 0u << 0x31 << "1";
    QTest::newRow("F5") << int(Qt::Key_F5) << none << 0u << 0x74 << "F5";
    QTest::newRow("F24") << int(Qt::Key_F24) << none << 0u << 0x87 << "F24";
    // The keypad flag splits one Qt key into two codes. Key_0 gives 0x30 alone but 0x60 with the
    // flag, and Key_Plus gives 0x6B on the pad but 0xBB otherwise.
    QTest::newRow("pad 0") << int(Qt::Key_0) << keypad << 0u << 0x60 << "0 (numeric pad)";
    QTest::newRow("pad 7") << int(Qt::Key_7) << keypad << 0u << 0x67 << "7 (numeric pad)";
    QTest::newRow("pad plus") << int(Qt::Key_Plus) << keypad << 0u << 0x6B << "Add (numeric pad)";
    QTest::newRow("plus key") << int(Qt::Key_Plus) << none << 0u << 0xBB << "OEM_Plus";
    // Keypad Enter keeps the flag yet expects the same code as the main Enter key, and its name
    // has no pad suffix.
    QTest::newRow("pad enter") << int(Qt::Key_Enter) << keypad << 0u << 0x0D << "Enter";
    QTest::newRow("shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 0u << 0x10 << "Shift";
    QTest::newRow("control") << int(Qt::Key_Control) << none << 0u << 0x11 << "Ctrl";
    QTest::newRow("alt") << int(Qt::Key_Alt) << none << 0u << 0x12 << "Alt";
    QTest::newRow("left windows") << int(Qt::Key_Meta) << none << 0u << 0x5B << "Left Windows";
    // This row uses the same Qt key as the left one. Only the native value 0xFFEC changes the
    // expected code, so the native value is consulted for Meta.
    QTest::newRow("right windows by key symbol") << int(Qt::Key_Meta) << none << 0xFFECu << 0x5C << "Right Windows";
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << 0u << 0x1B << "Esc";
    QTest::newRow("space") << int(Qt::Key_Space) << none << 0u << 0x20 << "Space bar";
    QTest::newRow("volume up") << int(Qt::Key_VolumeUp) << none << 0u << 0xAF << "Volume_Up";
    QTest::newRow("grave") << int(Qt::Key_QuoteLeft) << none << 0u << 0xC0 << "OEM_3";
    // A key with no table row yields code 0, which keyNameOf names None.
    QTest::newRow("unknown key") << int(Qt::Key_Hangul) << none << 0u << 0x00 << "None";
}

void VirtualKeysTest::translatesKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(quint32, native);
    QFETCH(int, vk);
    QFETCH(QString, name);
    const auto code = ui::virtualKeyOf(key, Qt::KeyboardModifiers(modifiers), native);
    QCOMPARE(int(code), vk);
    // The name is copied using its explicit size rather than relying on a terminator.
    QCOMPARE(QString::fromLatin1(keyNameOf(code).data(), qsizetype(keyNameOf(code).size())), name);

    // The event carries native scan code 0 and the row's native value as its native virtual key.
    // The event overload must agree with the direct call.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), 0, native, 0);
    QCOMPARE(int(ui::virtualKeyOf(event)), vk);
}

// A Qt key (with or without the keypad flag) must lead to one code only, or the later row is dead.
void VirtualKeysTest::tableHasOneCodePerKey() {
    // Holds the pairs of Qt key and keypad flag already met. Key_Plus may appear once per flag,
    // but never twice with the same flag.
    QSet<QPair<int, bool>> seen;
    for (const auto& row : ui::qtKeyMappings()) {
        const QPair<int, bool> key(row.qtKey, row.keypad);
        QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("Qt key 0x%1 listed twice").arg(row.qtKey, 0, 16)));
        seen.insert(key);
        // Every row must also point at a code that keyNameOf can name, since None marks an unknown
        // code.
        QVERIFY2(keyNameOf(row.vk) != "None", qPrintable(QStringLiteral("code 0x%1 has no key").arg(row.vk, 0, 16)));
    }
}

void VirtualKeysTest::modifierKeysCountAsHeld() {
    // Pressing Shift alone counts as a held Shift even though the modifier flags are empty.
    const auto shift = ui::heldModifiersOf(Qt::Key_Shift, Qt::NoModifier);
    QVERIFY(shift.shift && !shift.ctrl && !shift.alt);
    const auto ctrlA = ui::heldModifiersOf(Qt::Key_A, Qt::ControlModifier);
    QVERIFY(ctrlA.ctrl && !ctrlA.shift && !ctrlA.alt);
    // The keypad and Meta flags count as none of the three reported modifiers.
    const auto plainA = ui::heldModifiersOf(Qt::Key_A, Qt::KeypadModifier | Qt::MetaModifier);
    QVERIFY(!plainA.shift && !plainA.ctrl && !plainA.alt);
    // AltGr on its own is reported as Alt.
    QVERIFY(ui::heldModifiersOf(Qt::Key_AltGr, Qt::NoModifier).alt);
}
