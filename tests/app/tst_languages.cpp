#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include "app/HelpText.h"
#include "dialogs/OKCANCL2.h"
#include "dialogs/UnitFolderEdit.h"
#include "listing/SpokenEntry.h"
#include "platform/Translations.h"
#include "tests/app/TestAccess.h"

namespace {

// Kana, kanji and the full-width forms: what an English session must never show.
const QRegularExpression kJapanese(
    QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));

// Every text a control shows or a screen reader says of it, for the controls of `top`.
QStringList textsOf(QWidget* top) {
  // findChildren() leaves out `top` itself, so its own texts are taken here first.
  QStringList texts = {top->windowTitle(), top->accessibleName(), top->accessibleDescription()};
  // The search goes through all levels and takes hidden controls too, so a dialog need not be
  // shown to be read.
  for (QWidget* control : top->findChildren<QWidget*>()) {
    texts << control->accessibleName() << control->accessibleDescription() << control->toolTip();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) texts << button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) texts << label->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control)) texts << text->toPlainText();
  }
  return texts;
}

// Returns the matching texts whole and in their order; one character in the ranges is enough, and
// an empty list means there was none.
QStringList japaneseIn(const QStringList& texts) {
  QStringList found;
  for (const QString& text : texts)
    if (text.contains(kJapanese)) found << text;
  return found;
}

}  // namespace

// The session's language: English where it is not Japanese, and in a Japanese one the texts
// Korvana has always shown, byte for byte.
class TestLanguages : public QObject {
  Q_OBJECT

 private slots:
  void anEnglishSessionShowsNoJapanese() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    installTranslations();
    const std::unique_ptr<TKorvanaM> window = startMainWindow();
    QVERIFY(window);
    // The help panel is made when first opened, so without this click textsOf() would miss Memo1.
    QTest::mouseClick(control<QAbstractButton>(window.get(), "SpeedButton1"), Qt::LeftButton);
    QVERIFY(control<QPlainTextEdit>(window.get(), "Memo1"));
    TOKRightDlg2 question;
    // The names are plain ASCII, so any Japanese found comes from the program's own texts.
    question.setQuestion(QStringLiteral("/media/Films"), QStringLiteral("a.mp4"));
    TOKRightDlg folders;
    QStringList texts = textsOf(window.get()) + textsOf(&question) + textsOf(&folders);
    QCOMPARE(japaneseIn(texts), QStringList());
    // An empty list of texts would pass the check above; this shows that the dialog's texts were
    // really gathered, leading spaces included.
    QVERIFY(texts.contains(QStringLiteral("   Move this file to the trash?")));
    QCOMPARE(japaneseIn(helpTextLines()), QStringList());
  }

  void aJapaneseSessionShowsTheJapaneseTexts() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    installTranslations();
    const QStringList help = helpTextLines();
    // Its 59 lines as they have always been, then the keys added since.
    QCOMPARE(help.size(), 76);
    QCOMPARE(help[1], "");
    QCOMPARE(help[3], u"\tファイルを再生、実行。フォルダなら移動");
    QCOMPARE(help[6], u"         登録フォルダ1～9番へ即ジャンプ");
    QCOMPARE(help[16], "\t\t\t");
    QCOMPARE(help[18], u"\u3000#  :\u3000現在位置に応じて最上行/最下行へジャンプ");
    QCOMPARE(help[34], u"\u3000Korvanaボタン :\u3000ファイルを再生、実行。フォルダなら移動");
    QCOMPARE(help[48], u"\u3000Alphabet orderボタン:\u3000");
    QCOMPARE(help[55], u"\u3000ウィンドウ・設定の永続化：\u3000");
    QCOMPARE(help[58], u"       krv_w/krv_h:\u3000applicationのサイズ");
    QCOMPARE(help[60], u"\u3000F11 / リモコンの画面キー :\u3000全画面表示と元に戻す");

    TOKRightDlg2 question;
    QCOMPARE(control<QLabel>(&question, "Panel1")->text(), u"   ファイルをゴミ箱に移動しますか？");
    QCOMPARE(control<QAbstractButton>(&question, "OKBtn")->text(), u"はい");
    QCOMPARE(control<QAbstractButton>(&question, "CancelBtn")->text(), u"戻る");
    // The captions described in English stay English.
    QCOMPARE(control<QLabel>(&question, "Label2")->text(), "Folder");
    QCOMPARE(question.windowTitle(), "Korvana Folder Delete");
    TOKRightDlg folders;
    QCOMPARE(control<QAbstractButton>(&folders, "Button1")->text(), u"元に戻す");
    QCOMPARE(control<QAbstractButton>(&folders, "OKBtn")->text(), "OK");
    const std::unique_ptr<TKorvanaM> window = startMainWindow();
    QVERIFY(window);
    QCOMPARE(control<QAbstractButton>(window.get(), "SpeedButton2")->text(), "Alphabet Order");

    // What a screen reader says in Japanese, where nothing was described.
    QCOMPARE(spokenEntry("a.mp4", EntryKind::File, 2, 4), u"a.mp4、ファイル、4件中2件目");
    QCOMPARE(spokenEntry("..", EntryKind::Parent, 1, 4), u"親フォルダ、4件中1件目");
  }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
