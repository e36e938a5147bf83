#pragma once

#include <QMargins>

class QVBoxLayout;
class QWidget;

// The tabs of a consignor's detail that scroll: a page filling `owner`,
// with its column of content inset by `margins`.
namespace ConsignorPage {

QVBoxLayout* scrolling(QWidget* owner, const QMargins& margins);

} // namespace ConsignorPage
