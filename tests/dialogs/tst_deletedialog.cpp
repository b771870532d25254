#include <QTest>
#include <QTimer>

#include "dialogs/OKCANCL2.h"
#include "platform/Fonts.h"

class TestDeleteDialog : public QObject {
  Q_OBJECT

  // Shows the dialog modally and answers it with the keys given.
  static int answer(TOKRightDlg2& dialog, const QList<Qt::Key>& keys) {
    QTimer::singleShot(0, &dialog, [&dialog, keys] {
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      for (Qt::Key key : keys) QTest::keyClick(QApplication::focusWidget(), key);
    });
    return dialog.exec();
  }

 private slots:
  void initTestCase() { installFontSubstitutions(); }

  void keysGiveTheAnswer_data() {
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter on the first showing") << QList<Qt::Key>{Qt::Key_Return} << 1;
    QTest::newRow("Tab, then Enter") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Return} << 2;
    QTest::newRow("Esc") << QList<Qt::Key>{Qt::Key_Escape} << 2;
    QTest::newRow("Tab twice, then Enter") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}
                                           << 1;
  }
  void keysGiveTheAnswer() {
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, result);
    TOKRightDlg2 dialog;
    QCOMPARE(answer(dialog, keys), result);
    QCOMPARE(answer(dialog, {Qt::Key_Return}), 1);  // each showing starts on Yes
  }

  void picturesFollowTheFocus() {
    TOKRightDlg2 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.OKBtn->hasFocus());
    QVERIFY(dialog.SpeedButton1->isVisible());
    QVERIFY(!dialog.SpeedButton2->isVisible());
    QTest::keyClick(dialog.OKBtn, Qt::Key_Tab);
    QVERIFY(dialog.CancelBtn->hasFocus());
    QVERIFY(!dialog.SpeedButton1->isVisible());
    QVERIFY(dialog.SpeedButton2->isVisible());
    QTest::keyClick(dialog.CancelBtn, Qt::Key_Tab);
    QVERIFY(dialog.SpeedButton1->isVisible());
  }

  void closeBoxAnswersBack() {
    TOKRightDlg2 dialog;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
    QCOMPARE(dialog.exec(), 2);
  }

  void clientAreaKeepsItsSize() {
    TOKRightDlg2 dialog;
    dialog.show();
    dialog.resize(800, 600);
    QCOMPARE(dialog.size(), QSize(1700, 375));
  }

  void showsFolderAndFileInLargeType() {
    TOKRightDlg2 dialog;
    dialog.Panel3->setText("/home/user/Videos");
    dialog.Panel2->setText("movie.mp4");
    QCOMPARE(dialog.windowTitle(), "Korvana Folder Delete");
    QCOMPARE(dialog.Panel1->text(), u"   ファイルをゴミ箱に移動しますか？");
    QCOMPARE(QFontInfo(dialog.Panel2->font()).family(), "IPAPGothic");
    QCOMPARE(dialog.Panel2->font().pixelSize(), 35);
  }
};

QTEST_MAIN(TestDeleteDialog)
#include "tst_deletedialog.moc"
