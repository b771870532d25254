#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextDocument>

#include "dialogs/OKCANCL2.h"
#include "tests/ModalDialogs.h"
#include "tests/TestFiles.h"
#include "tests/app/TestAccess.h"
#include "tests/dialogs/WindowOnScreen.h"
#include "ui/Fonts.h"
#include "ui/StringGrid.h"

class TestDeleteDialog : public QObject {
  Q_OBJECT

  // Shows the dialog modally and answers it with the keys given.
  static int answer(TOKRightDlg2& dialog, const QList<Qt::Key>& keys) {
    onModalDialog<TOKRightDlg2>([keys](TOKRightDlg2* shown) {
      for (Qt::Key key : keys) QTest::keyClick(QApplication::focusWidget(), key);
      QVERIFY2(!shown->isVisible(), "the keys left the question open");
    });
    return dialog.exec();
  }

 private slots:
  void initTestCase() { installFontSubstitutions(); }

  // `next`: Enter on the next showing, which starts on the button the last one ended on.
  void keysGiveTheAnswer_data() {
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("next");
    QTest::newRow("Enter on the first showing") << QList<Qt::Key>{Qt::Key_Return} << 1 << 1;
    QTest::newRow("Tab, then Enter") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Return} << 2 << 2;
    QTest::newRow("Esc") << QList<Qt::Key>{Qt::Key_Escape} << 2 << 1;
    QTest::newRow("Tab twice, then Enter")
        << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << 1 << 1;
    QTest::newRow("a remote's Back") << QList<Qt::Key>{Qt::Key_Back} << 2 << 1;
    QTest::newRow("Backspace") << QList<Qt::Key>{Qt::Key_Backspace} << 2 << 1;
    QTest::newRow("Play on Yes") << QList<Qt::Key>{Qt::Key_MediaPlay} << 1 << 1;
    QTest::newRow("Tab, then Select") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Select} << 2 << 2;
    QTest::newRow("Tab, then Back on Back") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Back} << 2 << 2;
  }
  void keysGiveTheAnswer() {
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, result);
    QFETCH(int, next);
    TOKRightDlg2 dialog;
    QCOMPARE(answer(dialog, keys), result);
    QCOMPARE(answer(dialog, {Qt::Key_Return}), next);
  }

  void picturesFollowTheFocus() {
    TOKRightDlg2 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* yes = control<QPushButton>(&dialog, "OKBtn");
    auto* back = control<QPushButton>(&dialog, "CancelBtn");
    auto* bin = control<QToolButton>(&dialog, "SpeedButton1");
    auto* leave = control<QToolButton>(&dialog, "SpeedButton2");
    QVERIFY(yes->hasFocus());
    QVERIFY(bin->isVisible());
    QVERIFY(!leave->isVisible());
    QTest::keyClick(yes, Qt::Key_Tab);
    QVERIFY(back->hasFocus());
    QVERIFY(!bin->isVisible());
    QVERIFY(leave->isVisible());
    QTest::keyClick(back, Qt::Key_Tab);
    QVERIFY(bin->isVisible());

    // Asked again, the dialog is as the last use left it: on Back, with its picture.
    QTest::keyClick(yes, Qt::Key_Tab);
    dialog.hide();
    bool onBack = false, backPicture = false;
    onModalDialog<TOKRightDlg2>([&](TOKRightDlg2* shown) {
      onBack = shown->focusWidget() == back;  // the focus once it is active
      backPicture = leave->isVisible() && !bin->isVisible();
    });
    dialog.exec();
    QVERIFY(onBack);
    QVERIFY(backPicture);
  }

  void closeBoxAnswersBack() {
    TOKRightDlg2 dialog;
    onModalDialog<TOKRightDlg2>([](TOKRightDlg2* shown) { shown->close(); });
    QCOMPARE(dialog.exec(), 2);
  }

  // A name too long for its panel keeps its start and its extension in view: a change at
  // either end shows. The changes are of one digit, as wide as the other, so that a text
  // centred and cut at both ends would look the same.
  void longNameKeepsBothEnds() {
    TOKRightDlg2 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString middle(200, u'm');
    const auto shown = [&](const QString& name) {
      dialog.setQuestion(QString(), name);
      return control<QLabel>(&dialog, "Panel2")->grab().toImage();
    };
    const QImage plain = shown("Part1.Planet.Earth.II." + middle + ".S01E01.mp4");
    QCOMPARE(shown("Part1.Planet.Earth.II." + middle + ".S01E01.mp4"), plain);
    QVERIFY(shown("Part1.Planet.Earth.II." + middle + ".S01E02.mp4") != plain);
    QVERIFY(shown("Part2.Planet.Earth.II." + middle + ".S01E01.mp4") != plain);
  }

  // The "Folder" and "File" captions are disabled text, in the desktop's colour for it rather
  // than their panel's navy.
  void captionsAreDrawnAsDisabledText() {
    TOKRightDlg2 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QLabel* caption :
         {control<QLabel>(&dialog, "Label2"), control<QLabel>(&dialog, "Label5")}) {
      QVERIFY(!caption->isEnabled());
      const QImage image = caption->grab().toImage();
      const QRgb background = image.pixel(0, 0);
      int text = 0, navy = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QColor pixel = image.pixelColor(x, y);
          if (pixel.rgb() == background) continue;
          ++text;
          if (pixel.blue() > pixel.red() + 40 && pixel.blue() > pixel.green() + 40) ++navy;
        }
      QVERIFY2(text > 0, qPrintable(caption->text()));
      QCOMPARE(navy, 0);
    }
  }

  // The dialog keeps its size where it fits the screen it opens on, and narrows to fit a
  // smaller one, wholly on it. Nothing is cut off: every control lies whole inside the dialog
  // and inside its own panel; the question stands in the middle.
  void everyControlFitsInItsPanel_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("size");  // less a margin of 16 and the frame of 2 on each side
    QTest::newRow("1920x1080") << "desktop" << QSize(1700, 375);
    QTest::newRow("1366x768") << "laptop" << QSize(1366 - 32 - 4, 375);
    QTest::newRow("1920x1080 at 150 %") << "scaled" << QSize(1280 - 32 - 4, 375);
  }
  void everyControlFitsInItsPanel() {
    QFETCH(QString, screen);
    QFETCH(QSize, size);
    const auto parent = windowOnScreen(screen);
    QVERIFY(parent);
    TOKRightDlg2 dialog(parent.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), size);
    QVERIFY(parent->screen()->availableGeometry().contains(dialog.frameGeometry()));
    for (const QWidget* shown : dialog.findChildren<QWidget*>()) {
      const QWidget* holder = shown->parentWidget();
      QVERIFY2(holder->rect().contains(shown->geometry()), qPrintable(shown->objectName()));
    }
    const QRect question = dialog.findChild<QWidget*>("Panel1")->geometry();
    QVERIFY(std::abs(question.left() - (dialog.width() - 1 - question.right())) <= 1);
  }

  // The window asks about the entry under the cursor, naming its folder and its file in large
  // type as they are, markup-like names too, and only Yes moves it to the trash.
  void windowAsksAboutTheSelectedFile_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("trashed");
    QTest::newRow("Back") << Qt::Key_Escape << false;
    QTest::newRow("Yes") << Qt::Key_Return << true;
  }
  void windowAsksAboutTheSelectedFile() {
    QFETCH(Qt::Key, key);
    QFETCH(bool, trashed);
    const QString folder = QDir::homePath() + "/Videos/<h2>to delete";
    const QString name = "<h1>Big<i>it &lt;x.mp4";
    QVERIFY(QDir().mkpath(folder));
    makeFile(folder + "/" + name);
    const std::unique_ptr<TKorvanaM> window = startMainWindow();
    QVERIFY(window);
    TestAccess(*window).setSlot(20, folder);
    window->ChangeFolder(20);
    StringGrid* grid = control<StringGrid>(window.get(), "StringGrid1");
    QVERIFY(grid->setRow(1));
    QCOMPARE(grid->cell(1, 1), name);

    QString folderShown, fileShown;
    int fileTypeSize = 0;
    bool asMarkup = true;
    onModalDialog<TOKRightDlg2>([&](TOKRightDlg2* dialog) {
      const QLabel* folderPanel = control<QLabel>(dialog, "Panel3");
      const QLabel* filePanel = control<QLabel>(dialog, "Panel2");
      folderShown = folderPanel->text();
      fileShown = filePanel->text();
      fileTypeSize = QFontInfo(filePanel->font()).pixelSize();
      // A label lays out rich text in a document of its own.
      asMarkup = folderPanel->findChild<QTextDocument*>() || filePanel->findChild<QTextDocument*>();
      QTest::keyClick(QApplication::focusWidget(), key);
    });
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(folderShown, folder);
    QCOMPARE(fileShown, name);
    QVERIFY(!asMarkup);
    QCOMPARE(fileTypeSize, 35);
    QCOMPARE(QFile::exists(folder + "/" + name), !trashed);
    const QString inTrash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/" + name;
    QCOMPARE(QFile::exists(inTrash), trashed);
    QFile::remove(inTrash);
  }
};

QTEST_MAIN(TestDeleteDialog)
#include "tst_deletedialog.moc"
