#pragma once
// Leaving a field as the record windows count it: a focus change made
// inside the window (Tab, a click on another field), once per change; a box
// or another window taking the focus does not count, so a message shown by
// the field's own check does not run the check again. And a double click
// on a control, once per click (a record window's own filter also sees the
// application's events, so it would see each one twice).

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

class FiltroDobleClic : public QObject {
public:
    FiltroDobleClic(QObject* padre, std::function<void(QObject*)> alPulsar)
        : QObject(padre), alPulsar_(std::move(alPulsar))
    {
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonDblClick)
            alPulsar_(objeto);
        return false;
    }

private:
    std::function<void(QObject*)> alPulsar_;
};

} // namespace brv
