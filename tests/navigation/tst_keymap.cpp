#include <algorithm>
#include <vector>

#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "navigation/KeyMap.h"

Q_DECLARE_METATYPE(KeyCommand)

namespace {

// The binding a key press or a typed character finds, with the cursor on the last entry or on a
// blank row past it (`lastEntry` and not `onEntry`), or on an entry above.
const KeyBinding* bindingFor(const QString& trigger, Qt::KeyboardModifiers modifiers, bool onEntry,
                             bool lastEntry) {
  const ConditionHolds holds = [&](KeyCondition condition) {
    return condition == KeyCondition::Always ||
           (condition == KeyCondition::OnLastEntry && lastEntry) ||
           (condition == KeyCondition::EntryUnderCursor && onEntry);
  };
  if (trigger.size() == 1) return bindingForCharacter(trigger.front(), holds);
  return bindingForKey(QKeySequence::fromString(trigger)[0].key(), modifiers, holds);
}

// A binding as README's key table names it.
QString readmeName(const KeyBinding& binding) {
  if (binding.key == Qt::Key_unknown) {
    if (binding.character == u' ') return QStringLiteral("Space");
    if (binding.character == u'\r') return QStringLiteral("Enter");
    return u'`' + QChar(binding.character).toUpper() + u'`';
  }
  const int ctrl = binding.ctrl == CtrlKey::Held ? int(Qt::ControlModifier) : 0;
  const QString name = QKeySequence(binding.key | ctrl).toString(QKeySequence::PortableText);
  static const QHash<QString, QString> spelledOut = {{"PgUp", "Page Up"},
                                                     {"PgDown", "Page Down"},
                                                     {"Del", "Delete"},
                                                     {"Esc", "Escape"},
                                                     {"Toggle Media Play/Pause", "Play/Pause"},
                                                     {"Keyboard Menu", "Menu"},
                                                     {"Ctrl++", "Ctrl+Plus"},
                                                     {"Ctrl+-", "Ctrl+Minus"},
                                                     {"Ctrl+=", "Ctrl+Equals"}};
  return spelledOut.value(name, name);
}

// The keys in the first column of README's table of keys and buttons, without a remark in
// brackets; "`1` to `9`" stands for nine. Buttons, clicks and drops are written in lower case or
// in sentences, keys are not.
QSet<QString> keysInReadme() {
  QFile file(QStringLiteral(KORVANA_README));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(file.readAll());
  const QString table =
      text.section(QStringLiteral("## Keys and buttons"), 1).section(QStringLiteral("\n## "), 0, 0);
  static const QRegularExpression key(
      QStringLiteral("^(Ctrl\\+)?([A-Z][a-z]*[0-9]*(/[A-Z][a-z]+)?( [A-Z][a-z]+)?|[0-9]|`[^`]`)$"));
  static const QRegularExpression remark(QStringLiteral(" \\(.*\\)$"));
  QSet<QString> keys;
  for (const QString& line : table.split(u'\n')) {
    if (!line.startsWith(u'|')) continue;
    for (QString name : line.section(u'|', 1, 1).split(QRegularExpression("[,;] "))) {
      name = name.trimmed().remove(remark);
      if (name == QStringLiteral("`1` to `9`")) {
        for (char digit = '1'; digit <= '9'; ++digit) keys << QStringLiteral("`%1`").arg(digit);
      } else if (key.match(name).hasMatch()) {
        keys << name;
      }
    }
  }
  return keys;
}

QStringList sorted(const QSet<QString>& names) {
  QStringList list(names.begin(), names.end());
  list.sort();
  return list;
}

}  // namespace

class TestKeyMap : public QObject {
  Q_OBJECT

 private slots:
  void lookUp_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("lastEntry");
    QTest::addColumn<bool>("found");
    QTest::addColumn<KeyCommand>("command");
    QTest::addColumn<bool>("passedOn");
    const Qt::KeyboardModifiers none, ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Left steps back, the list stays")
        << "Left" << ctrl << false << true << KeyCommand::StepBack << false;
    QTest::newRow("Left: nine rows, then the list's own")
        << "Left" << none << false << true << KeyCommand::NineRowsUp << true;
    QTest::newRow("Shift+Left is Left") << "Left" << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                        << false << true << KeyCommand::NineRowsUp << true;
    QTest::newRow("Ctrl+Shift+Down is Ctrl+Down")
        << "Down" << ctrlShift << false << true << KeyCommand::JumpToBottom << false;
    QTest::newRow("Down on the last entry stays")
        << "Down" << none << true << true << KeyCommand::None << false;
    QTest::newRow("Down above it moves")
        << "Down" << none << false << true << KeyCommand::None << true;
    QTest::newRow("Z alone is nothing")
        << "Z" << none << false << false << KeyCommand::None << true;
    QTest::newRow("Ctrl+Delete deletes")
        << "Del" << ctrl << false << true << KeyCommand::Delete << true;
    QTest::newRow("media next") << "Media Next" << none << false << true << KeyCommand::StepOn
                                << true;
    QTest::newRow("5") << "5" << none << false << true << KeyCommand::ChangeSlot << true;
    QTest::newRow("r") << "r" << none << false << true << KeyCommand::Refresh << true;
    QTest::newRow("x") << "x" << none << false << false << KeyCommand::None << true;
    QTest::newRow("a remote's Back is the parent")
        << "Back" << none << false << true << KeyCommand::Parent << false;
    QTest::newRow("Backspace is the parent")
        << "Backspace" << none << false << true << KeyCommand::Parent << false;
    QTest::newRow("Play opens") << "Media Play" << none << false << true << KeyCommand::Open
                                << false;
    QTest::newRow("Channel Up steps on")
        << "Channel Up" << none << false << true << KeyCommand::StepOn << false;
    QTest::newRow("F1 shows the help")
        << "F1" << none << false << true << KeyCommand::ToggleHelp << false;
    QTest::newRow("Escape with nothing to close is nothing")
        << "Esc" << none << false << false << KeyCommand::None << true;
  }
  void lookUp() {
    QFETCH(QString, trigger);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, lastEntry);
    QFETCH(bool, found);
    QFETCH(KeyCommand, command);
    QFETCH(bool, passedOn);
    const KeyBinding* binding = bindingFor(trigger, modifiers, true, lastEntry);
    QCOMPARE(binding != nullptr, found);
    if (!binding) return;
    QCOMPARE(binding->command, command);
    QCOMPARE(binding->passedOn, passedOn);
  }

  // With the help shown over a list still being read, Escape closes the help first.
  void escapeClosesTheNearestFirst() {
    const auto holding = [](std::vector<KeyCondition> conditions) {
      return ConditionHolds([conditions](KeyCondition condition) {
        return condition == KeyCondition::Always ||
               std::find(conditions.begin(), conditions.end(), condition) != conditions.end();
      });
    };
    const ConditionHolds both = holding({KeyCondition::HelpShown, KeyCondition::ReadPending});
    QCOMPARE(bindingForKey(Qt::Key_Escape, {}, both)->command, KeyCommand::CloseHelp);
    const ConditionHolds reading = holding({KeyCondition::ReadPending});
    QCOMPARE(bindingForKey(Qt::Key_Escape, {}, reading)->command, KeyCommand::AbandonRead);
  }

  void digitsChooseTheirSlot() {
    for (int slot = 1; slot <= 9; ++slot)
      QCOMPARE(bindingFor(QString::number(slot), {}, true, false)->slotNo, slot);
  }

  // Opening, refreshing, the file manager and minimising need an entry under the cursor; the
  // digits, "!", "#" and "0" act on an empty list too.
  void blankRowTakesOnlyWhatNeedsNoEntry() {
    for (const char* typed : {" ", "\r", "R", "r", "E", "e", "M", "m"})
      QVERIFY2(!bindingFor(typed, {}, false, true), typed);
    for (const char* typed : {"1", "9", "!", "#", "0"})
      QVERIFY2(bindingFor(typed, {}, false, true), typed);
  }

  // While a folder is read, a move away acts at once; what needs the list waits for it.
  void actsBeforeListing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("acts");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("a slot digit") << int(Qt::Key_7) << none << "7" << true;
    QTest::newRow("the slot dialog") << int(Qt::Key_0) << none << "0" << true;
    QTest::newRow("the parent") << int(Qt::Key_Exclam) << none << "!" << true;
    QTest::newRow("Ctrl+Right steps on") << int(Qt::Key_Right) << ctrl << "" << true;
    QTest::newRow("media previous") << int(Qt::Key_MediaPrevious) << none << "" << true;
    QTest::newRow("Ctrl+Z undoes") << int(Qt::Key_Z) << ctrl << "" << true;
    QTest::newRow("Escape abandons") << int(Qt::Key_Escape) << none << "\x1b" << true;
    QTest::newRow("Right waits") << int(Qt::Key_Right) << none << "" << false;
    QTest::newRow("Down waits") << int(Qt::Key_Down) << none << "" << false;
    QTest::newRow("Ctrl+Down waits") << int(Qt::Key_Down) << ctrl << "" << false;
    QTest::newRow("End waits") << int(Qt::Key_End) << none << "" << false;
    QTest::newRow("Enter waits") << int(Qt::Key_Return) << none << "\r" << false;
    QTest::newRow("Space waits") << int(Qt::Key_Space) << none << " " << false;
    QTest::newRow("Delete waits") << int(Qt::Key_Delete) << none << "\x7f" << false;
    QTest::newRow("R waits") << int(Qt::Key_R) << none << "r" << false;
    QTest::newRow("E waits") << int(Qt::Key_E) << none << "E" << false;
    QTest::newRow("M waits") << int(Qt::Key_M) << none << "m" << false;
    QTest::newRow("# waits") << int(Qt::Key_NumberSign) << none << "#" << false;
    QTest::newRow("a remote's Back") << int(Qt::Key_Back) << none << "" << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << true;
    QTest::newRow("Channel Up") << int(Qt::Key_ChannelUp) << none << "" << true;
    QTest::newRow("Play waits") << int(Qt::Key_MediaPlay) << none << "" << false;
    QTest::newRow("Select waits") << int(Qt::Key_Select) << none << "" << false;
  }
  void actsBeforeListing() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);
    QFETCH(bool, acts);
    QCOMPARE(::actsBeforeListing(key, modifiers, typed.isEmpty() ? QChar() : typed.front()), acts);
  }

  void readmeNamesEveryKeyAndNoOther() {
    const QSet<QString> documented = keysInReadme();
    QVERIFY(!documented.isEmpty());
    QSet<QString> bound;
    for (const KeyBinding& binding : keyMap()) bound << readmeName(binding);
    const QString unbound = sorted(documented - bound).join(", ");
    const QString undocumented = sorted(bound - documented).join(", ");
    QVERIFY2(unbound.isEmpty(), qPrintable("README names keys the map lacks: " + unbound));
    QVERIFY2(undocumented.isEmpty(), qPrintable("README lacks keys of the map: " + undocumented));
  }
};

QTEST_GUILESS_MAIN(TestKeyMap)
#include "tst_keymap.moc"
