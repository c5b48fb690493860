#pragma once
// Drives the modal windows that a test's code opens: each step waits for
// a window of its class to be the active modal one and acts on it. The
// action runs outside the polling timer, so it may open further modal
// windows that later steps drive. A step left over when the conductor ends
// fails the test.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace pruebas {

class Conductor {
public:
    Conductor()
    {
        reloj_.setInterval(10);
        QObject::connect(&reloj_, &QTimer::timeout, [this] { avanzar(); });
        reloj_.start();
    }
    ~Conductor()
    {
        reloj_.stop();
        EXPECT_TRUE(pasos_.empty()) << pasos_.size() << " modal windows never appeared";
    }
    Conductor(const Conductor&) = delete;
    Conductor& operator=(const Conductor&) = delete;

    template <class V>
    void cuando(std::function<void(V&)> accion)
    {
        pasos_.push_back({[](QWidget* w) { return qobject_cast<V*>(w) != nullptr; },
                          [accion](QWidget* w) { accion(*qobject_cast<V*>(w)); }});
    }

private:
    struct Paso {
        std::function<bool(QWidget*)> es;
        std::function<void(QWidget*)> hacer;
    };

    void avanzar()
    {
        QWidget* w = QApplication::activeModalWidget();
        // A window being acted on is not acted on again until that action ends.
        if (!w || !w->isVisible() || pasos_.empty() || ocupadas_.contains(w) || !pasos_.front().es(w))
            return;
        Paso paso = pasos_.front();
        pasos_.pop_front();
        ocupadas_.append(w);
        QTimer::singleShot(0, w, [this, paso, w] {
            paso.hacer(w);
            ocupadas_.removeAll(w);
        });
    }

    QTimer reloj_;
    std::deque<Paso> pasos_;
    QList<QWidget*> ocupadas_;
};

} // namespace pruebas
