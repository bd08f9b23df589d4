#include "viewer/ViewerSearch.h"

#include <QVarLengthArray>

namespace quorix::viewer {

namespace {

// Characters no other character matches without case: kana, kanji, digits, punctuation.
// Letters of cased scripts are left out even without a case form of their own (U+1E9E
// folds to U+00DF).
bool caseless(QChar c)
{
    if (c.isSurrogate() || (c.isLetter() && c.category() != QChar::Letter_Other))
        return false;
    return c.toLower() == c && c.toUpper() == c && c.toTitleCase() == c && c.toCaseFolded() == c;
}

} // namespace

// A case-insensitive search looks for the characters the first one of what can match (a
// fast scan each) and compares the rest only there; Qt's own case-insensitive search folds
// every character of the text, several times slower on a text of millions of characters.
qsizetype findForward(QStringView text, QStringView what, qsizetype from, Qt::CaseSensitivity cs)
{
    if (from < 0 || from > text.size() || what.size() > text.size() - from)
        return -1;
    if (what.isEmpty())
        return from;
    if (cs == Qt::CaseSensitive)
        return text.indexOf(what, from, Qt::CaseSensitive);

    const QChar first = what.front();
    QVarLengthArray<QChar, 4> variants;
    if (caseless(first)) {
        variants.append(first);
    } else if (first.unicode() < 0x80 && first.isLetter()) {
        variants.append(first.toLower());
        variants.append(first.toUpper());
        // Non-ASCII characters that fold to an ASCII letter.
        if (first.toLower() == u'k')
            variants.append(QChar(0x212A)); // KELVIN SIGN
        if (first.toLower() == u's')
            variants.append(QChar(0x017F)); // LATIN SMALL LETTER LONG S
    } else {
        return text.indexOf(what, from, Qt::CaseInsensitive);
    }

    const qsizetype last = text.size() - what.size();
    QVarLengthArray<qsizetype, 4> next(variants.size());
    for (qsizetype i = 0; i < variants.size(); ++i)
        next[i] = text.indexOf(variants[i], from);
    while (true) {
        qsizetype best = -1;
        qsizetype which = 0;
        for (qsizetype i = 0; i < variants.size(); ++i) {
            if (next[i] >= 0 && (best < 0 || next[i] < best)) {
                best = next[i];
                which = i;
            }
        }
        if (best < 0 || best > last)
            return -1;
        if (text.sliced(best, what.size()).compare(what, Qt::CaseInsensitive) == 0)
            return best;
        next[which] = text.indexOf(variants[which], best + 1);
    }
}

} // namespace quorix::viewer
