#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The word search behind the search fields: every word of the query must
// occur in the searched text, ignoring letter case and diacritics, with
// canonically equivalent sequences equal and no locale rules. Full-width and
// half-width forms stay distinct.
namespace WordSearch {

// The query's words, split at white space, empty pieces dropped.
QStringList words(QStringView query);

// The comparison form: decomposed, non-spacing marks dropped, case folded,
// recomposed.
QString fold(QStringView text);

// The query's words, each in the comparison form.
QStringList foldedWords(QStringView query);

// Words already folded, searched in a folded text.
bool containsAll(const QStringList& foldedWords, QStringView foldedText);

bool matches(QStringView query, QStringView searchedText);

} // namespace WordSearch
