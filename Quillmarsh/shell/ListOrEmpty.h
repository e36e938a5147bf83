#pragma once

#include <QStackedWidget>
#include <QString>

#include <functional>

class EmptyState;

// A list, or an empty state in its place while the list has nothing to
// show. The empty state is made only when it is to be shown and let go as
// soon as the list is back: most lists are seldom empty, and a panel that
// names what was searched for is made anew for each search.
class ListOrEmpty : public QStackedWidget
{
    Q_OBJECT

public:
    using Maker = std::function<EmptyState*()>;

    explicit ListOrEmpty(QWidget* list, QWidget* parent = nullptr);

    void showList();
    // Shows the empty state `make` builds. The one on show stays when it was
    // made for the same `key` (a panel that reads the same every time needs
    // none).
    void showEmpty(const Maker& make, const QString& key = {});
    // Null while the list shows.
    EmptyState* emptyState() const { return m_empty; }

private:
    void drop(EmptyState* empty);

    QWidget* m_list;
    EmptyState* m_empty = nullptr;
    QString m_key;
};
