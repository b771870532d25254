#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "app/HelpText.h"
#include "tests/TestFiles.h"
#include "tests/app/TestAccess.h"

namespace {

QString documents() { return QDir::homePath() + "/Documents"; }

}  // namespace

// One window per process: it holds the single-instance lock until the process ends.
class TestMainWindow : public QObject {
  Q_OBJECT

  TKorvanaM* fWindow = nullptr;

  TestAccess state() const { return TestAccess(*fWindow); }
  StringGrid* grid() const { return fWindow->StringGrid1; }

 private slots:
  void initTestCase() {
    QDir().mkpath(documents() + "/Music");
    QDir().mkpath(documents() + "/Backup.old");
    for (const char* file : {"clip.mp4", "song.MP3", "readme", "lib.dll"})
      makeFile(documents() + "/" + file);
    fWindow = startMainWindow();
    QVERIFY(fWindow);
  }

  void cleanupTestCase() { delete fWindow; }

  void startsInDocumentsWithDefaults() {
    QCOMPARE(state().curFolder(), documents());
    QCOMPARE(state().curFolderNo(), 1);
    QCOMPARE(state().curFileNo(), 1);
    QCOMPARE(state().sortByNew(), 0);
    QCOMPARE(state().omitExt(), ".dll");
    QCOMPARE(state().iniWidth(), -1);
    QCOMPARE(state().iniHeight(), -1);
    QCOMPARE(state().iniPath(), QCoreApplication::applicationDirPath() + "/tst_mainwindow.ini");
    QVERIFY(!state().dragArmed());
    QCOMPARE(state().dragRow(), -1);
    QCOMPARE(fWindow->SpeedButtonFolder->text(), "  1");
    QCOMPARE(fWindow->Label_CurFolder->text(), documents());
    QCOMPARE(fWindow->SpeedButton2->text(), "Alphabet Order");
    QCOMPARE(fWindow->windowTitle(), "Korvana");
  }

  void slotTableHasItsDefaults() {
    const QStringList& table = state().folderSlots();
    QCOMPARE(table.size(), 101);
    const QString home = QDir::homePath();
    const QStringList expected = {"/Video0",         home + "/Documents", home + "/Desktop",
                                  home + "/Downloads", home + "/Pictures",  home + "/Videos",
                                  home + "/Music",   "/",                 "/media",
                                  "/mnt",            "/run/media",        "/Video11"};
    QCOMPARE(table.mid(0, 12), expected);
    QCOMPARE(table[42], "/Video42");
    QCOMPARE(table[100], "/Video100");
    for (int slot = 0; slot <= 100; ++slot) {
      QCOMPARE(state().slotFileNo(slot), slot);
      QCOMPARE(state().slotTopRow(slot), 0);
    }
  }

  void windowTakesTheStartSizeAndPlace() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize size(screen.width() * (state().halfWidth() ? 5 : 8) / 10, screen.height() * 9 / 10);
    QCOMPARE(fWindow->frameGeometry().size(), size);
    QCOMPARE(state().iniLeft(), screen.width() - size.width() - 10);
    QCOMPARE(state().iniTop(), (screen.height() - size.height()) / 2);
    QCOMPARE(grid()->geometry(),
             QRect(10, 120, fWindow->width() - 20, fWindow->height() - 128));
  }

  void gridShowsNumbersAndEntries() {
    const QStringList expected = {"..", "Backup.old", "Music", "clip.mp4", "song.MP3"};
    QCOMPARE(state().entryList(), expected);
    QCOMPARE(state().entryCount(), 5);
    QCOMPARE(grid()->rowCount(), 500);
    for (int row = 0; row < 500; ++row) {
      QCOMPARE(grid()->cell(0, row), "  " + QString::number(row + 1));
      QCOMPARE(grid()->cell(1, row), row < 5 ? expected[row] : QStringLiteral(" "));
    }
    QCOMPARE(grid()->columnWidth(1), 6500);
    QCOMPARE(grid()->row(), 0);
    QCOMPARE(grid()->topRow(), 0);
  }

  // The cursor starts on row 0, where no selection event comes: the picture is set anyway and
  // the label keeps its first caption.
  void firstRowPictureIsSetAtStartUp() {
    QCOMPARE(state().curKind(), 1);
    QCOMPARE(fWindow->SpeedButtonCurNum->icon().cacheKey(),
             fWindow->SpeedButton_1hon->icon().cacheKey());
    QCOMPARE(fWindow->LabelCurNum->text(), "File 1");
  }

  void kindFollowsTheCursor_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("kind");
    QTest::newRow("file") << 3 << ".mp4" << 3;
    QTest::newRow("other file") << 4 << ".MP3" << 3;
    QTest::newRow("folder") << 2 << "Folder" << 1;
    QTest::newRow("folder with a dot looks like a file") << 1 << ".old" << 3;
    QTest::newRow("parent entry") << 0 << "Top" << 1;
    QTest::newRow("blank row") << 7 << " " << 0;
    QTest::newRow("last row") << 499 << " " << 0;
  }
  void kindFollowsTheCursor() {
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(int, kind);
    grid()->setRow(row == 0 ? 1 : 0);
    QVERIFY(grid()->setRow(row));
    QCOMPARE(state().curFileNo(), row + 1);
    QCOMPARE(fWindow->LabelCurNum->text(), label);
    QCOMPARE(state().curKind(), kind);
    const QToolButton* holder = kind == 0   ? fWindow->SpeedButton_0hon
                                : kind == 1 ? fWindow->SpeedButton_1hon
                                            : fWindow->SpeedButton_3hon;
    QCOMPARE(fWindow->SpeedButtonCurNum->icon().cacheKey(), holder->icon().cacheKey());
  }

  void selectionEventRefusesRowsBeforeTheFirst() {
    bool canSelect = true;
    fWindow->StringGrid1SelectCell(0, -1, canSelect);
    QVERIFY(!canSelect);
  }

  void keysMoveTheCursorThroughTheSelectionEvent() {
    grid()->setRow(0);
    QTest::keyClick(grid(), Qt::Key_Down);
    QCOMPARE(state().curFileNo(), 2);
    QTest::keyClick(grid(), Qt::Key_End);
    QCOMPARE(state().curFileNo(), 500);
    QTest::keyClick(grid(), Qt::Key_Home);
    QCOMPARE(state().curFileNo(), 1);
  }

  void helpPanelHoldsTheHelpTextThenTheStartUpLines() {
    const QStringList lines = fWindow->logText().split(u'\n');
    const QStringList help = helpTextLines();
    QCOMPARE(help.size(), 59);
    QCOMPARE(lines.mid(0, 59), help);
    QCOMPARE(help[0], "Korvana Version 1.1");
    QCOMPARE(help[3], u"\tファイルを再生、実行。フォルダなら移動");
    QCOMPARE(help[6], u"         登録フォルダ1～9番へ即ジャンプ");
    QCOMPARE(help[16], "\t\t\t");
    QCOMPARE(help[18], u"\u3000#  :\u3000現在位置に応じて最上行/最下行へジャンプ");
    QCOMPARE(help[34], u"\u3000Korvanaボタン :\u3000ファイルを再生、実行。フォルダなら移動");
    QCOMPARE(help[48], u"\u3000Alphabet orderボタン:\u3000");
    QCOMPARE(help[55], u"\u3000ウィンドウ・設定の永続化：\u3000");
    QCOMPARE(help[58], u"       krv_w/krv_h:\u3000applicationのサイズ");

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QStringList startUp = {
        state().iniPath() + " : Not found.",
        QStringLiteral("PC: Screen w=%1 h=%2").arg(screen.width()).arg(screen.height()),
        QStringLiteral("PC: My size w=%1 h=%2")
            .arg(fWindow->frameGeometry().width())
            .arg(fWindow->frameGeometry().height()),
        " -> " + QString::number(state().iniLeft()),
        " -> " + QString::number(state().iniTop()),
        "",
        ""};
    QCOMPARE(lines.mid(59), startUp);
  }

  void logPanelOpensAndHides() {
    fWindow->show();
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow));
    grid()->setFocus();
    QVERIFY(!fWindow->Memo1);  // made when first opened
    const QString logSoFar = fWindow->logText();

    QTest::mouseClick(fWindow->SpeedButton1, Qt::LeftButton);
    QVERIFY(fWindow->Memo1);
    QVERIFY(fWindow->Memo1->isVisible());
    QCOMPARE(fWindow->Memo1->geometry(), QRect(20, 130, 803, grid()->height() - 30));
    QVERIFY(fWindow->Memo1->hasFocus());
    QCOMPARE(fWindow->Memo1->toPlainText(), logSoFar);
    QCOMPARE(fWindow->Memo1->verticalScrollBar()->value(), 0);  // the help text's first line
    QTest::mouseClick(fWindow->SpeedButton1, Qt::LeftButton);
    QVERIFY(!fWindow->Memo1->isVisible());
    fWindow->AppendLog(QStringLiteral("Delete fail. : /media/a.mp4"));
    QCOMPARE(fWindow->Memo1->toPlainText(), logSoFar + "\nDelete fail. : /media/a.mp4");
    QCOMPARE(fWindow->logText(), fWindow->Memo1->toPlainText());

    QTest::mouseClick(fWindow->SpeedButton1, Qt::LeftButton);
    QVERIFY(fWindow->Memo1->isVisible());
    const QPoint lastRowVisible(grid()->width() - 20, grid()->height() - 10);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, lastRowVisible);
    QVERIFY(!fWindow->Memo1->isVisible());
    fWindow->hide();
  }

  void japaneseTextIsDrawnInAProportionalFace() {
    for (QWidget* control : {static_cast<QWidget*>(fWindow->helpPanel()),
                             static_cast<QWidget*>(fWindow->Label_CurFolder)}) {
      const QFontMetrics metrics(control->font());
      QVERIFY2(metrics.horizontalAdvance(QChar(u'ッ')) < metrics.horizontalAdvance(QChar(u'ア')),
               qPrintable(control->objectName()));
      QVERIFY(metrics.inFont(u'ア'));
    }
    QCOMPARE(QFontInfo(fWindow->Label_CurFolder->font()).family(), "IPAPGothic");
    QCOMPARE(QFontInfo(grid()->font()).family(), "DejaVu Sans");
  }

  void everyControlHasAnAccessibleName() {
    for (QWidget* control : fWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (qobject_cast<QMenu*>(control)) continue;  // attached to nothing, never shown
      QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
      QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
    }
    QCOMPARE(fWindow->SpeedButton_PageDown->accessibleName(), "Top");
    QCOMPARE(fWindow->SpeedButton_PageUp->accessibleName(), "Bottom");
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
