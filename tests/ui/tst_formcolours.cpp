/*
 * Measures the high-contrast colours with the same contrastRatio() that the first test checks
 * against known values. The colours come from two places, the form's own set and the application
 * palette, and both are covered. Switching to high contrast changes state for the whole process,
 * so the tests that need it ask for it themselves and can run in any order or alone.
 */
#include <QTest>

#include "ui/FormColours.h"

// The high-contrast form: every text at least 7:1 against what it stands on, the cursor row at
// least 3:1 against the list.
class TestFormColours : public QObject {
  Q_OBJECT

  static void useHighContrastOnce() {
    if (!highContrastFormInUse()) useHighContrastForm();
  }

 private slots:
  void contrastRatio_data() {
    QTest::addColumn<QColor>("one");
    QTest::addColumn<QColor>("other");
    QTest::addColumn<double>("ratio");
    // The ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black on white, and 1 for two equal
    // colours.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same") << QColor(16, 48, 64) << QColor(16, 48, 64) << 1.0;
    QTest::newRow("grey on white") << QColor(118, 118, 118) << QColor(Qt::white) << 4.54;
  }
  void contrastRatio() {
    QFETCH(QColor, one);
    QFETCH(QColor, other);
    QFETCH(double, ratio);
    // Both sides are rounded to two decimals, since 4.54 is itself a rounded value: the grey
    // really gives about 4.543.
    QCOMPARE(qRound(::contrastRatio(one, other) * 100), qRound(ratio * 100));
    QCOMPARE(::contrastRatio(other, one), ::contrastRatio(one, other));
  }

  void everyTextStandsOut_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    // Must come before formColours(), which returns a reference to the set in use at that moment;
    // taken earlier, it would stay on the standard colours.
    useHighContrastOnce();
    const FormColours& form = formColours();
    const QPalette palette = highContrastPalette();
    const QColor window = palette.color(QPalette::Window);
    QTest::newRow("folder and slot") << form.folder << window;
    QTest::newRow("kind") << form.kind << window;
    QTest::newRow("list") << form.listText << form.list;
    QTest::newRow("cursor row") << form.cursorText << form.cursor;
    QTest::newRow("question's names") << form.names << form.question;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      // The group's number keeps the row names apart: 0 is active, 1 disabled and 2 inactive.
      const QByteArray name = QByteArray::number(int(group));
      QTest::newRow("window text " + name)
          << palette.color(group, QPalette::WindowText) << palette.color(group, QPalette::Window);
      QTest::newRow("button " + name)
          << palette.color(group, QPalette::ButtonText) << palette.color(group, QPalette::Button);
      QTest::newRow("text " + name)
          << palette.color(group, QPalette::Text) << palette.color(group, QPalette::Base);
      QTest::newRow("highlighted " + name) << palette.color(group, QPalette::HighlightedText)
                                           << palette.color(group, QPalette::Highlight);
      QTest::newRow("tool tip " + name) << palette.color(group, QPalette::ToolTipText)
                                        << palette.color(group, QPalette::ToolTipBase);
    }
  }
  void everyTextStandsOut() {
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    // On failure the message shows the ratio reached, which a bare QVERIFY would not.
    QVERIFY2(::contrastRatio(text, ground) >= 7.0,
             qPrintable(QString::number(::contrastRatio(text, ground))));
  }

  void theCursorRowStandsOutOfTheList() {
    useHighContrastOnce();
    QVERIFY(::contrastRatio(formColours().cursor, formColours().list) >= 3.0);
  }
};

QTEST_MAIN(TestFormColours)
#include "tst_formcolours.moc"
