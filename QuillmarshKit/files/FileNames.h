#pragma once

#include <QString>
#include <QStringView>

// File names made from what the user typed (consignor, sale, template and
// lot names), kept within what a file system takes.
namespace FileNames {

// The longest file name in bytes of its UTF-8 form (NAME_MAX on Linux).
constexpr qsizetype maxBytes = 255;

// `stem` followed by `suffix` (an extension, a " 2" and an extension ...), the
// stem cut on whole characters so that the name fits `maxBytes`; a cut stem
// loses the spaces and tabs it would end in. NUL and "/", which no file name
// can hold, become "-"; a lone surrogate becomes U+FFFD, as the platform
// writes it. The suffix is kept whole.
QString fitted(QStringView stem, QStringView suffix = {});

// The first characters of `text` whose UTF-8 form fits `bytes`, a lone
// surrogate as U+FFFD.
QString cutToBytes(QStringView text, qsizetype bytes);

} // namespace FileNames
