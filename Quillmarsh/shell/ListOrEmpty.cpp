#include "Quillmarsh/shell/ListOrEmpty.h"

#include "Quillmarsh/shell/EmptyState.h"

#include <utility>

ListOrEmpty::ListOrEmpty(QWidget* list, QWidget* parent)
    : QStackedWidget(parent)
    , m_list(list)
{
    addWidget(list);
}

void ListOrEmpty::showList()
{
    setCurrentWidget(m_list);
    drop(std::exchange(m_empty, nullptr));
}

void ListOrEmpty::showEmpty(const Maker& make, const QString& key)
{
    if (!m_empty || m_key != key) {
        // On show before the old one goes: the stack never falls back on the list meanwhile.
        EmptyState* empty = make();
        addWidget(empty);
        setCurrentWidget(empty);
        drop(std::exchange(m_empty, empty));
        m_key = key;
    }
    setCurrentWidget(m_empty);
}

void ListOrEmpty::drop(EmptyState* empty)
{
    if (!empty)
        return;
    removeWidget(empty);
    empty->deleteLater(); // it may hold the button that asked for this
}
