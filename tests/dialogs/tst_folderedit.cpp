#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "tests/app/TestAccess.h"

// The folder edit dialog as the main window opens it; one window per process.
class TestFolderEdit : public QObject {
  Q_OBJECT

  TKorvanaM* fWindow = nullptr;

  TestAccess state() { return TestAccess(*fWindow); }
  TOKRightDlg* dialog() const { return fWindow->folderEditDialog(); }
  QTableWidget* rows() const { return dialog()->ValueListEditor1; }

  // Opens the dialog with the "0" key and does `steps` while it is shown.
  void openAnd(const std::function<void()>& steps) {
    QTimer::singleShot(0, dialog(), [this, steps] {
      QVERIFY(QTest::qWaitForWindowExposed(dialog()));
      steps();
      if (dialog()->isVisible()) dialog()->reject();
    });
    QTest::keyClicks(fWindow->StringGrid1, "0");
  }

  void dropOnDialog(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPointF middle = dialog()->rect().center();
    QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog(), &enter);
    QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog(), &dropped);
  }

 private slots:
  void initTestCase() {
    fWindow = startMainWindow();
    QVERIFY(fWindow);
    state().setIniPath(QDir::homePath() + "/korvana.ini");
    state().setSlot(42, QDir::homePath());
  }

  void cleanupTestCase() { delete fWindow; }

  void opensOnTheCurrentSlot() {
    fWindow->ChangeFolder(7);
    int row = -1;
    openAnd([&] { row = rows()->currentRow(); });
    QCOMPARE(row, 6);
    QCOMPARE(rows()->item(41, 0)->text(), "folder42");
    QCOMPARE(rows()->item(41, 1)->text(), QDir::homePath());
    QCOMPARE(dialog()->windowTitle(), "Korvana Folder Edit");
  }

  void okChoosesTheSelectedRowAndSaves() {
    QFile::remove(QDir::homePath() + "/korvana.ini");
    openAnd([&] {
      rows()->setCurrentCell(41, 1);
      dialog()->OKBtn->click();
    });
    QCOMPARE(state().curFolderNo(), 42);
    QCOMPARE(state().curFolder(), QDir::homePath());
    QCOMPARE(fWindow->SpeedButtonFolder->text(), "  42");
    QVERIFY(QFile::exists(QDir::homePath() + "/korvana.ini"));
  }

  void doubleClickChooses() {
    openAnd([&] {
      rows()->scrollTo(rows()->model()->index(16, 1));
      const QRect shown = rows()->visualRect(rows()->model()->index(16, 1));
      QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, shown.center());
      QTest::mouseDClick(rows()->viewport(), Qt::LeftButton, {}, shown.center());
    });
    QCOMPARE(state().curFolderNo(), 17);
  }

  void enterChooses() {
    openAnd([&] {
      rows()->setCurrentCell(9, 1);
      QTest::keyClick(rows(), Qt::Key_Return);
    });
    QCOMPARE(state().curFolderNo(), 10);
  }

  void typedPathKeeps250Characters() {
    const QString typed(300, u'x');
    QString kept;
    openAnd([&] {
      rows()->setCurrentCell(4, 1);
      QTest::keyClicks(rows(), "/");
      QTest::keyClicks(QApplication::focusWidget(), typed);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      kept = dialog()->value(5);
    });
    QCOMPARE(kept, "/" + typed.left(249));
  }

  void dropsLandOnTheCurrentRow_data() {
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("stored");
    QTest::newRow("file") << "/music/a.mp3" << "/music";
    QTest::newRow("file in the root") << "/x.txt" << "/";
    QTest::newRow("folder") << "/music" << "/music";
    QTest::newRow("folder with a dot counts as a file") << "/media/Photos.2020" << "/media";
  }
  void dropsLandOnTheCurrentRow() {
    QFETCH(QString, dropped);
    QFETCH(QString, stored);
    QString value;
    openAnd([&] {
      rows()->setCurrentCell(2, 1);
      dropOnDialog(dropped);
      value = dialog()->value(3);
    });
    QCOMPARE(value, stored);
  }

  void revertBringsBackTheOpeningValues() {
    const QString slot8 = state().folderSlots()[8];
    QString afterRevert;
    int rowAfterRevert = -1;
    openAnd([&] {
      rows()->setCurrentCell(7, 1);
      dialog()->setValue(8, "/changed");
      dropOnDialog("/elsewhere");
      dialog()->Button1->click();
      afterRevert = dialog()->value(8);
      rowAfterRevert = rows()->currentRow();
    });
    QCOMPARE(afterRevert, slot8);
    QCOMPARE(rowAfterRevert, 7);
  }

  void cancelChangesNothing() {
    const QStringList before = state().folderSlots();
    const int slot = state().curFolderNo();
    openAnd([&] {
      dialog()->setValue(3, "/edited");
      rows()->setCurrentCell(60, 1);
      dialog()->CancelBtn->click();
    });
    QCOMPARE(state().folderSlots(), before);
    QCOMPARE(state().curFolderNo(), slot);
    QString reopened;
    openAnd([&] { reopened = dialog()->value(3); });
    QCOMPARE(reopened, before[3]);
  }

  void overlongValuesAreCutWithTheirLengthLogged() {
    const QString long260(260, u'a');
    const int lines = int(fWindow->logText().split(u'\n').size());
    openAnd([&] {
      dialog()->setValue(9, long260);
      dialog()->OKBtn->click();
    });
    QCOMPARE(state().folderSlots()[9], long260.left(259));
    QCOMPARE(fWindow->logText().split(u'\n').mid(lines), QStringList{"260"});
  }
};

QTEST_MAIN(TestFolderEdit)
#include "tst_folderedit.moc"
