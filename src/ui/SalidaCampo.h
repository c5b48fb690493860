#pragma once
// Leaving a field as the record windows count it: a focus change made
// inside the window (Tab, a click on another field), once per change; a box
// or another window taking the focus does not count, so a message shown by
// the field's own check does not run the check again.

#include <QEvent>
#include <QFocusEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace brv {

class FiltroSalidaCampo : public QObject {
public:
    FiltroSalidaCampo(QObject* padre, std::function<void(QObject*)> alSalir)
        : QObject(padre), alSalir_(std::move(alSalir))
    {
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                alSalir_(objeto);
        }
        return false;
    }

private:
    std::function<void(QObject*)> alSalir_;
};

} // namespace brv
