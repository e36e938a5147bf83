#pragma once

#include "Quillmarsh/model/SaleActions.h"

#include <QUuid>

class ModelState;

// One field of one lot as an input of the lot editor sees it. It keeps no
// copy of the lot or the value: a read takes the field of the lot as the
// editor just looked it up in the model's library (the fallback once the
// lot is gone), and a write goes through updateLot, without an undo step,
// and changes nothing for a lot that is gone. The value is stored as the
// input hands it over.
template <typename T>
class LotFieldBinding
{
public:
    LotFieldBinding(ModelState& model, const QUuid& lotID, T Lot::*field, T fallback)
        : m_model(&model)
        , m_lotID(lotID)
        , m_field(field)
        , m_fallback(std::move(fallback))
    {
    }

    // `lot`: the editor's lot in the library now, null when it is gone.
    const T& read(const Lot* lot) const { return lot ? lot->*m_field : m_fallback; }

    void write(const T& value) const
    {
        SaleActions(*m_model).updateLot(m_lotID, [&](Lot& lot) { lot.*m_field = value; });
    }

private:
    ModelState* m_model;
    QUuid m_lotID;
    T Lot::*m_field;
    T m_fallback;
};
