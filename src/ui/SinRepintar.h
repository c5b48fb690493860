#pragma once
// Keeps a widget from repainting while it is filled, and lets it repaint
// again on every way out.

#include <QWidget>

namespace brv {

class SinRepintar {
public:
    explicit SinRepintar(QWidget* w) : w_(w) { w_->setUpdatesEnabled(false); }
    ~SinRepintar() { w_->setUpdatesEnabled(true); }
    SinRepintar(const SinRepintar&) = delete;
    SinRepintar& operator=(const SinRepintar&) = delete;

private:
    QWidget* w_;
};

} // namespace brv
