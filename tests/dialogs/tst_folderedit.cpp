#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "dialogs/UnitFolderEdit.h"
#include "tests/ModalDialogs.h"
#include "tests/app/TestAccess.h"
#include "tests/dialogs/WindowOnScreen.h"
#include "ui/StringGrid.h"

// The folder edit dialog as the main window opens it, in a fresh window for every test.
class TestFolderEdit : public MainWindowTest {
  Q_OBJECT

  TOKRightDlg* dialog() const { return find<TOKRightDlg>("OKRightDlg"); }
  QTableWidget* rows() const { return control<QTableWidget>(dialog(), "ValueListEditor1"); }

  // Opens the dialog with the "0" key and does `steps` while it is shown.
  void openAnd(const std::function<void()>& steps) {
    onModalDialog<TOKRightDlg>([steps](TOKRightDlg*) { steps(); });
    QTest::keyClicks(grid(), "0");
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
  void init() {
    fWindow = startMainWindow();
    QVERIFY(fWindow);
    state().setIniPath(QDir::homePath() + "/korvana.ini");
    state().setSlot(42, QDir::homePath());
  }

  void cleanup() { fWindow.reset(); }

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
      control<QPushButton>(dialog(), "OKBtn")->click();
    });
    QCOMPARE(now().curFolderNo, 42);
    QCOMPARE(now().curFolder, QDir::homePath());
    QCOMPARE(find<QToolButton>("SpeedButtonFolder")->text(), "  42");
    QVERIFY(QFile::exists(QDir::homePath() + "/korvana.ini"));
  }

  void doubleClickChooses() {
    openAnd([&] {
      rows()->scrollTo(rows()->model()->index(16, 1));
      const QRect shown = rows()->visualRect(rows()->model()->index(16, 1));
      QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, shown.center());
      QTest::mouseDClick(rows()->viewport(), Qt::LeftButton, {}, shown.center());
    });
    QCOMPARE(now().curFolderNo, 17);
  }

  void enterChooses() {
    openAnd([&] {
      rows()->setCurrentCell(9, 1);
      QTest::keyClick(rows(), Qt::Key_Return);
    });
    QCOMPARE(now().curFolderNo, 10);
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

  // Tab ends the edit and goes on to OK, which chooses the slot edited.
  void tabFromAnEditedPathGoesToOk() {
    QString focused;
    openAnd([&] {
      rows()->setCurrentCell(4, 1);
      QTest::keyClicks(rows(), "/");
      QTest::keyClicks(QApplication::focusWidget(), "media");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      focused = QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    QCOMPARE(focused, "OKBtn");
    QCOMPARE(now().curFolderNo, 5);
    QCOMPARE(now().folderSlots[5], "/media");
  }

  // A value longer than its cell shows its start and its end on one line: a change at either
  // end shows.
  void longValueKeepsBothEnds() {
    const QString middle(300, u'm');
    QImage plain, otherEnd, otherStart;
    openAnd([&] {
      const auto shown = [&](const QString& value) {
        dialog()->setValue(1, value);
        rows()->scrollToTop();
        return rows()->viewport()->grab(rows()->visualRect(rows()->model()->index(0, 1))).toImage();
      };
      plain = shown("/media/Planet.Earth.II." + middle + "/Season 1");
      otherEnd = shown("/media/Planet.Earth.II." + middle + "/Season 2");
      otherStart = shown("/video/Planet.Earth.II." + middle + "/Season 1");
    });
    QVERIFY(!plain.isNull());
    QVERIFY(otherEnd != plain);
    QVERIFY(otherStart != plain);
  }

  // The dialog keeps its size where it fits the screen it opens on, and gives up width and
  // height to fit a smaller one, wholly on it: every control whole inside it, the paths'
  // column ending where the table does, the buttons under the table.
  void fitsTheScreenItOpensOn_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("size");  // less a margin of 16 and the frame of 2 on each side
    QTest::newRow("1920x1080") << "desktop" << QSize(1411, 708);
    QTest::newRow("1366x768") << "laptop" << QSize(1366 - 32 - 4, 708);
    QTest::newRow("1920x1080 at 150 %") << "scaled" << QSize(1280 - 32 - 4, 720 - 32 - 4);
  }
  void fitsTheScreenItOpensOn() {
    QFETCH(QString, screen);
    QFETCH(QSize, size);
    const auto parent = windowOnScreen(screen);
    QVERIFY(parent);
    TOKRightDlg shown(parent.get());
    shown.setSlots([](int slot) { return QString("/media/films/%1").arg(slot); }, 1);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    QCOMPARE(shown.size(), size);
    QVERIFY(parent->screen()->availableGeometry().contains(shown.frameGeometry()));
    for (const QWidget* control : shown.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (control->isVisible())
        QVERIFY2(shown.rect().contains(control->geometry()), qPrintable(control->objectName()));
    const auto* table = control<QTableWidget>(&shown, "ValueListEditor1");
    const int columnsEnd = table->columnViewportPosition(1) + table->columnWidth(1);
    QCOMPARE(columnsEnd, table->viewport()->width());
    for (const char* name : {"OKBtn", "CancelBtn", "Button1"})
      QVERIFY2(control<QPushButton>(&shown, name)->y() > table->geometry().bottom(), name);
  }

  // From the table, Tab reaches the buttons and the marker, then the table again.
  void tabReachesEveryControl() {
    QStringList reached;
    openAnd([&] {
      for (int press = 0; press < 5; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
      }
    });
    QCOMPARE(reached,
             (QStringList{"OKBtn", "CancelBtn", "Button1", "SpeedButton1", "ValueListEditor1"}));
  }

  // Nothing scrolls the table sideways, which would cut the slot keys at the left: the paths'
  // column ends where the table does, on every row chosen.
  void theSlotKeysStayWhole() {
    openAnd([&] {
      for (int slot : {1, 57, 100}) {
        dialog()->setValue(slot, "/media/" + QString(300, u'm'));
        QTest::keyClick(rows(), Qt::Key_Down);
        QCOMPARE(rows()->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(rows()->columnViewportPosition(0), 0);
      }
    });
  }

  void dropsLandOnTheCurrentRow_data() {
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("stored");
    QTest::newRow("file") << "/music/a.mp3" << "/music";
    QTest::newRow("file in the root") << "/x.txt" << "/";
    QTest::newRow("folder") << "/music" << "/music";
    QTest::newRow("folder with a dot counts as a file") << "/media/Photos.2020" << "/media";
    // As much as a drop gave: 259 characters.
    QTest::newRow("a path of 300 characters")
        << "/" + QString(299, u'm') << "/" + QString(258, u'm');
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
    const QString slot8 = now().folderSlots[8];
    QString afterRevert;
    int rowAfterRevert = -1;
    openAnd([&] {
      rows()->setCurrentCell(7, 1);
      dialog()->setValue(8, "/changed");
      dropOnDialog("/elsewhere");
      control<QPushButton>(dialog(), "Button1")->click();
      afterRevert = dialog()->value(8);
      rowAfterRevert = rows()->currentRow();
    });
    QCOMPARE(afterRevert, slot8);
    QCOMPARE(rowAfterRevert, 7);
  }

  void cancelChangesNothing() {
    const Settings::SlotTable<QString> before = now().folderSlots;
    const int slot = now().curFolderNo;
    openAnd([&] {
      dialog()->setValue(3, "/edited");
      rows()->setCurrentCell(60, 1);
      control<QPushButton>(dialog(), "CancelBtn")->click();
    });
    QVERIFY(now().folderSlots == before);
    QCOMPARE(now().curFolderNo, slot);
    QString reopened;
    openAnd([&] { reopened = dialog()->value(3); });
    QCOMPARE(reopened, before[3]);
  }

  void overlongValuesAreCutWithTheirLengthLogged() {
    const QString long260(260, u'a');
    const int lines = int(fWindow->logText().split(u'\n').size());
    openAnd([&] {
      dialog()->setValue(9, long260);
      control<QPushButton>(dialog(), "OKBtn")->click();
    });
    QCOMPARE(now().folderSlots[9], long260.left(259));
    QCOMPARE(fWindow->logText().split(u'\n').mid(lines), QStringList{"260"});
  }
};

QTEST_MAIN(TestFolderEdit)
#include "tst_folderedit.moc"
