#include <QSet>
#include <QTest>

#include "navigation/KeyMap.h"
#include "navigation/PadLayout.h"

class TestPadLayout : public QObject {
  Q_OBJECT

 private slots:
  // Whatever the window's state, no button reaches Delete, and each button does one thing.
  void noButtonDeletes() {
    const ConditionHolds always = [](KeyCondition) { return true; };
    const ConditionHolds never = [](KeyCondition condition) {
      return condition == KeyCondition::Always;
    };
    QSet<int> buttons;
    for (const PadBinding& binding : padLayout()) {
      QVERIFY2(!buttons.contains(int(binding.button)), binding.name);
      buttons.insert(int(binding.button));
      for (const ConditionHolds& holds : {always, never}) {
        const KeyBinding* key = bindingForKey(binding.key, binding.modifiers, holds);
        const KeyBinding* typed =
            binding.text ? bindingForCharacter(QChar(binding.text), holds) : nullptr;
        for (const KeyBinding* found : {key, typed})
          QVERIFY2(!found || found->command != KeyCommand::Delete, binding.name);
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestPadLayout)
#include "tst_padlayout.moc"
