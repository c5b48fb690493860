// The program's date box as a user types in it: a whole date typed in any
// of the regional forms, read once when the box is left by Tab, Enter, a
// click on a button that takes no focus or a command's key; a text that is
// no date told and dropped; Esc, Backspace and the arrow keys.

#include "apoyo/DialogosGuion.h"
#include "core/Reloj.h"
#include "ui/CampoFecha.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace brv;

namespace {

class CajaFecha : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        FijarReloj(QDateTime(QDate(2026, 1, 27), QTime(10, 0)));
        ventana.setWindowTitle(QStringLiteral("Emisión de Recibos"));
        auto* l = new QVBoxLayout(&ventana);
        l->addWidget(fecha = new CampoFecha(Hoy(), &ventana));
        l->addWidget(otro = new QLineEdit(&ventana));
        l->addWidget(boton = new QPushButton(QStringLiteral("Mostrar"), &ventana));
        // A toolbar's button: a click on it leaves the focus where it was.
        boton->setFocusPolicy(Qt::NoFocus);
        QObject::connect(boton, &QPushButton::clicked, [this] { leidas << fecha->date(); });
        auto* guardar = new QAction(&ventana);
        guardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        ventana.addAction(guardar);
        QObject::connect(guardar, &QAction::triggered, [this] { leidas << fecha->date(); });
        QObject::connect(fecha, &QDateEdit::dateChanged, [this](const QDate& d) { cambios << d; });
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
    void TearDown() override
    {
        FijarReloj(QDateTime());
        ConDialogos::TearDown();
    }
    // Types into the box as a user does: a click on it, then the keys.
    void teclear(const QString& texto)
    {
        QTest::mouseClick(fecha->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::keyClicks(fecha, texto);
    }
    QWidget ventana;
    CampoFecha* fecha = nullptr;
    QLineEdit* otro = nullptr;
    QPushButton* boton = nullptr;
    QList<QDate> cambios; // each date the box took
    QList<QDate> leidas;  // the date the commands read
};

TEST_F(CajaFecha, UnaFechaTecleadaEnteraSeTomaUnaVezAlSalir)
{
    struct Salida {
        const char* nombre;
        std::function<void()> salir;
        bool leeOrden; // a command read the date as it left
    };
    const Salida salidas[] = {
        {"Tab", [this] { QTest::keyClick(fecha, Qt::Key_Tab); }, false},
        {"Enter", [this] { QTest::keyClick(fecha, Qt::Key_Return); }, false},
        {"a click on another field", [this] { QTest::mouseClick(otro, Qt::LeftButton); }, false},
        {"a button that takes no focus", [this] { QTest::mouseClick(boton, Qt::LeftButton); }, true},
        {"a command's key", [this] { QTest::keyClick(fecha, Qt::Key_S, Qt::ControlModifier); }, true},
    };
    struct Caso {
        const char* tecleado;
        QDate fecha;
    };
    const Caso casos[] = {
        {"31-01-2027", QDate(2027, 1, 31)}, {"31/1/27", QDate(2027, 1, 31)}, {"28.02.2027", QDate(2027, 2, 28)},
        {"31032027", QDate(2027, 3, 31)},   {"150427", QDate(2027, 4, 15)},  {"5-6", QDate(2026, 6, 5)}, // this year
    };
    for (const Salida& s : salidas)
        for (const Caso& c : casos) {
            fecha->setDate(QDate(2026, 1, 27));
            cambios.clear();
            leidas.clear();
            teclear(QString::fromLatin1(c.tecleado));
            EXPECT_EQ(fecha->text(), QString::fromLatin1(c.tecleado)) << "shown as typed";
            EXPECT_TRUE(cambios.isEmpty()) << "nothing taken before the box is left";
            s.salir();
            EXPECT_EQ(fecha->date(), c.fecha) << s.nombre << ": " << c.tecleado;
            EXPECT_EQ(cambios, QList<QDate>{c.fecha}) << s.nombre << ": " << c.tecleado;
            EXPECT_EQ(fecha->text(), c.fecha.toString(QStringLiteral("dd-MM-yyyy"))) << s.nombre;
            EXPECT_EQ(leidas, s.leeOrden ? QList<QDate>{c.fecha} : QList<QDate>{}) << s.nombre;
        }
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(CajaFecha, UnTextoQueNoEsFechaSeDiceYLaCajaVuelveASuFecha)
{
    // The message is put up over the window, as on the screen.
    dialogos().enPantalla(true);
    for (const char* tecleado : {"31-02-2027", "15", "1503", "31022027", "1-13-2027"}) {
        fecha->setDate(QDate(2026, 1, 27));
        cambios.clear();
        leidas.clear();
        dialogos().reiniciar();
        teclear(QString::fromLatin1(tecleado));
        dialogos().responder(Respuesta::Aceptar);
        QTest::mouseClick(boton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(dialogos().textos(), QStringList{"Fecha incorrecta."}) << tecleado;
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_EQ(dialogos().preguntas()[0].titulo, "Emisión de Recibos");
        EXPECT_EQ(fecha->date(), QDate(2026, 1, 27)) << tecleado;
        EXPECT_EQ(fecha->text(), "27-01-2026") << tecleado;
        EXPECT_TRUE(cambios.isEmpty()) << tecleado;
        EXPECT_TRUE(leidas.isEmpty()) << tecleado << ": the command did not act on a date the box did not hold";
        EXPECT_TRUE(fecha->hasFocus()) << tecleado;
    }
    // A command's key does not act either.
    dialogos().reiniciar();
    teclear(QStringLiteral("32-01-2027"));
    dialogos().responder(Respuesta::Aceptar);
    QTest::keyClick(fecha, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogos().textos(), QStringList{"Fecha incorrecta."});
    EXPECT_TRUE(leidas.isEmpty());
    EXPECT_EQ(fecha->date(), QDate(2026, 1, 27));
}

TEST_F(CajaFecha, EscBorrarYLasFlechas)
{
    // Esc drops what was typed.
    teclear(QStringLiteral("31-01"));
    QTest::keyClick(fecha, Qt::Key_Escape);
    EXPECT_EQ(fecha->text(), "27-01-2026");
    EXPECT_FALSE(fecha->tecleando());
    QTest::keyClick(fecha, Qt::Key_Tab);
    EXPECT_EQ(fecha->date(), QDate(2026, 1, 27));
    // Backspace takes back the last key typed.
    teclear(QStringLiteral("31-01-20288"));
    QTest::keyClick(fecha, Qt::Key_Backspace);
    EXPECT_EQ(fecha->text(), "31-01-2028");
    QTest::keyClick(fecha, Qt::Key_Tab);
    EXPECT_EQ(fecha->date(), QDate(2028, 1, 31));
    // Up steps the day under the cursor, after a typed date has been taken.
    teclear(QStringLiteral("10-03-2026"));
    QTest::keyClick(fecha, Qt::Key_Up);
    EXPECT_EQ(fecha->date(), QDate(2026, 3, 11));
    EXPECT_EQ(cambios, (QList<QDate>{QDate(2028, 1, 31), QDate(2026, 3, 10), QDate(2026, 3, 11)}));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

} // namespace
