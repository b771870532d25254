#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// On Linux a file name is bytes; the program's strings are UTF-16. Valid UTF-8 decodes as
// usual and every byte of an invalid sequence maps to U+DC80 + byte, so each name survives
// the round trip exactly and can be opened, shown, trashed and saved again.
QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);

// Walks a decoded name as what Qt's text functions may take: `run` gets each stretch between the
// lone surrogates (the bytes that were not UTF-8, which Qt's conversions would replace), `lone`
// each of them, in order; the last stretch comes last, also where it is empty.
template <typename Run, typename Lone>
void splitAtLoneSurrogates(QStringView text, Run run, Lone lone) {
  const qsizetype n = text.size();
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < n;) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
      i += 2;
    } else if (c.isSurrogate()) {
      run(text.sliced(runStart, i - runStart));
      lone(c);
      runStart = ++i;
    } else {
      ++i;
    }
  }
  run(text.sliced(runStart));
}
