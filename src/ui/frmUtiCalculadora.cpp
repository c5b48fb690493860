/*
 * Puts a touch keypad over a Calculadora, which does the arithmetic and gives the text to show.
 * Buttons, toolbar actions and physical keys meet in the same slots, which pass the press to calc_
 * and redraw the readout. Operators and percent may give back a warning, which Avisar() shows.
 * salir() closes the window, which then deletes itself.
 */
#include "ui/frmUtiCalculadora.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

frmUtiCalculadora::frmUtiCalculadora(QWidget* padre) : QWidget(padre)
{
    setWindowTitle(QStringLiteral("Calculadora"));
    // The window must be made with new, and a pointer to it is dead once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);

    toolFichero = new QToolBar(this);
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    accPesetas = toolFichero->addAction(QStringLiteral("Pesetas"));
    accEuros = toolFichero->addAction(QStringLiteral("Euros"));
    toolFichero->addSeparator();
    QAction* accSalir = toolFichero->addAction(QStringLiteral("Salir (Ctrl+S)"));
    accSalir->setObjectName(QStringLiteral("salir"));
    accPesetas->setStatusTip(QStringLiteral("Cambia a Pesetas."));
    accEuros->setStatusTip(QStringLiteral("Cambia a Euros."));
    accSalir->setStatusTip(QStringLiteral("Cierra esta ventana y vuelve al menu principal."));
    for (QAction* a : {accPesetas, accEuros, accSalir}) {
        connect(a, &QAction::hovered, this, [a] { MostrarMensajeEstado(a->statusTip()); });
        if (QWidget* w = toolFichero->widgetForAction(a))
            w->setMinimumSize(80, 44);
    }
    // QAction tells when the pointer enters it but not when it leaves, so the hint is cleared on
    // the toolbar's Leave event in eventFilter().
    toolFichero->installEventFilter(this);
    connect(accPesetas, &QAction::triggered, this, &frmUtiCalculadora::convierte_pesetas);
    connect(accEuros, &QAction::triggered, this, &frmUtiCalculadora::convierte_euros);
    connect(accSalir, &QAction::triggered, this, &frmUtiCalculadora::salir);

    Readout = new QLabel(this);
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setFrameShape(QFrame::Panel);
    Readout->setFrameShadow(QFrame::Sunken);
    QFont fr(QStringLiteral("Times New Roman"));
    fr.setPointSize(36);
    fr.setBold(true);
    Readout->setFont(fr);
    Readout->setMinimumHeight(72);

    QFont fb(QStringLiteral("Arial"));
    fb.setPointSizeF(14.25);
    fb.setBold(true);
    auto boton = [this, &fb](const QString& texto) {
        QPushButton* b = CrearBotonTactil(texto, this, 72, 64);
        b->setFont(fb);
        // Without focus no button answers to the space bar or Enter, so a key typed after a click
        // does not repeat that button.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    for (int n = 0; n <= 9; ++n) {
        Number.push_back(boton(QString::number(n)));
        connect(Number.back(), &QPushButton::clicked, this, [this, n] { on_Number_clicked(n); });
    }
    // The order is binding: the table in on_Operator_clicked(), the grid below and teclaPrevia()
    // address the operators by these indexes.
    const char* ops[] = {"/", "+", "X", "-", "="};
    for (int i = 0; i < 5; ++i) {
        Operator.push_back(boton(QString::fromLatin1(ops[i])));
        connect(Operator.back(), &QPushButton::clicked, this, [this, i] { on_Operator_clicked(i); });
    }
    Decimal = boton(QStringLiteral("."));
    Percent = boton(QStringLiteral("%"));
    Cancel = boton(QStringLiteral("C"));
    CancelEntry = boton(QStringLiteral("CE"));
    Borrar = boton(QStringLiteral("Borrar"));
    btnSalir = boton(QStringLiteral("&Salir"));
    connect(Decimal, &QPushButton::clicked, this, &frmUtiCalculadora::on_Decimal_clicked);
    connect(Percent, &QPushButton::clicked, this, &frmUtiCalculadora::on_Percent_clicked);
    connect(Cancel, &QPushButton::clicked, this, &frmUtiCalculadora::on_Cancel_clicked);
    connect(CancelEntry, &QPushButton::clicked, this, &frmUtiCalculadora::on_CancelEntry_clicked);
    connect(Borrar, &QPushButton::clicked, this, &frmUtiCalculadora::on_Borrar_clicked);
    connect(btnSalir, &QPushButton::clicked, this, &frmUtiCalculadora::salir);

    auto* teclas = new QGridLayout;
    teclas->setSpacing(6);
    teclas->addWidget(btnSalir, 0, 0, 1, 2);
    teclas->addWidget(Borrar, 0, 3, 1, 2);
    // Digits by grid place: f = 1, c = 2 gives 6, so Number[6] goes to row 2, column 2. Row 0
    // belongs to btnSalir and Borrar, hence f + 1.
    const int filas[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 3; ++c)
            teclas->addWidget(Number[size_t(filas[f][c])], f + 1, c);
    teclas->addWidget(Cancel, 1, 3);
    teclas->addWidget(CancelEntry, 1, 4);
    teclas->addWidget(Operator[1], 2, 3);
    teclas->addWidget(Operator[3], 2, 4);
    teclas->addWidget(Operator[2], 3, 3);
    teclas->addWidget(Operator[0], 3, 4);
    teclas->addWidget(Number[0], 4, 0, 1, 2);
    teclas->addWidget(Decimal, 4, 2);
    teclas->addWidget(Operator[4], 4, 3);
    teclas->addWidget(Percent, 4, 4);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(toolFichero);
    todo->addWidget(Readout);
    todo->addLayout(teclas);

    // Only a company with two currencies converts.
    accPesetas->setVisible(MonedaDual);
    // MonedaDual is read at construction only; a change of it shows in the next calculator opened.
    accEuros->setVisible(MonedaDual);
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
    Mostrar();
}

void frmUtiCalculadora::Mostrar() { Readout->setText(calc_.Pantalla()); }

// Redraws first, so the readout already has the new state while the message is up. An empty
// optional means there is no warning.
void frmUtiCalculadora::Avisar(const std::optional<QString>& aviso)
{
    Mostrar();
    if (aviso)
        Mensaje(*aviso, Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Calculadora"));
}

void frmUtiCalculadora::on_Number_clicked(int n)
{
    calc_.Digito(n);
    Mostrar();
}

// An index outside 0 to 4 is ignored. For i = 2 calc_ gets "X", the same text as the caption, not
// "*".
void frmUtiCalculadora::on_Operator_clicked(int i)
{
    static const QString ops[] = {QStringLiteral("/"), QStringLiteral("+"), QStringLiteral("X"), QStringLiteral("-"),
                                  QStringLiteral("=")};
    if (i >= 0 && i < 5)
        Avisar(calc_.Operador(ops[i]));
}

void frmUtiCalculadora::on_Decimal_clicked()
{
    calc_.Decimal();
    Mostrar();
}

void frmUtiCalculadora::on_Percent_clicked() { Avisar(calc_.Porcentaje()); }

// Button and method names cross here: "C" calls calc_.Borrar(), while the button Borrar calls
// calc_.Retroceso().
void frmUtiCalculadora::on_Cancel_clicked()
{
    calc_.Borrar();
    Mostrar();
}

void frmUtiCalculadora::on_CancelEntry_clicked()
{
    calc_.BorrarEntrada();
    Mostrar();
}

void frmUtiCalculadora::on_Borrar_clicked()
{
    calc_.Retroceso();
    Mostrar();
}

void frmUtiCalculadora::convierte_euros()
{
    calc_.Euros();
    Mostrar();
}

void frmUtiCalculadora::convierte_pesetas()
{
    calc_.Pesetas();
    Mostrar();
}

// A parent that is not an MDI frame stays open and only the calculator closes. The class is tested
// by name, which needs no QMdiSubWindow header.
void frmUtiCalculadora::salir()
{
    // Closes the child window, or the whole window when it stands alone.
    if (QWidget* marco = parentWidget(); marco && marco->inherits("QMdiSubWindow"))
        marco->close();
    else
        close();
}

bool frmUtiCalculadora::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == toolFichero && evento->type() == QEvent::Leave)
        BorrarMensajeEstado();
    return QWidget::eventFilter(objeto, evento);
}

// Sends a key to the slot of its button and returns true, or returns false for a key it does not
// take. m leaves out the keypad flag, so keypad digits compare as plain ones; teclado keeps that
// flag for the tests that must tell them apart.
bool frmUtiCalculadora::teclaPrevia(QKeyEvent* t)
{
    const int k = t->key();
    const Qt::KeyboardModifiers m = t->modifiers() & ~Qt::KeypadModifier;
    const bool teclado = t->modifiers() & Qt::KeypadModifier;
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete) {
        on_Borrar_clicked();
        return true;
    }
    // These four operators are taken from the numeric keypad only. A keypad digit leaves by
    // default and is caught by the digit test further down.
    if (teclado) {
        switch (k) {
        case Qt::Key_Asterisk: on_Operator_clicked(2); return true;
        case Qt::Key_Plus: on_Operator_clicked(1); return true;
        case Qt::Key_Minus: on_Operator_clicked(3); return true;
        case Qt::Key_Slash: on_Operator_clicked(0); return true;
        default: break;
        }
    }
    // Shift+0 is "=" and Shift+5 "%" (the keys a shifted Spanish layout gives).
    if (m == Qt::ShiftModifier && (k == Qt::Key_Equal || (k == Qt::Key_0 && !teclado))) {
        on_Operator_clicked(4);
        return true;
    }
    if (m == Qt::ShiftModifier && (k == Qt::Key_Percent || k == Qt::Key_5)) {
        on_Percent_clicked();
        return true;
    }
    // Qt's digit codes are consecutive, so Key_7 - Key_0 = 7.
    if (k >= Qt::Key_0 && k <= Qt::Key_9 && m == Qt::NoModifier) {
        on_Number_clicked(k - Qt::Key_0);
        return true;
    }
    if (k == Qt::Key_C) {
        on_Cancel_clicked();
        return true;
    }
    if (k == Qt::Key_E) {
        on_CancelEntry_clicked();
        return true;
    }
    if (k == Qt::Key_S && m == Qt::ControlModifier) {
        // WA_DeleteOnClose defers the deletion to the event loop, so the return after salir()
        // still runs on a live object.
        salir();
        return true;
    }
    return false;
}

} // namespace brv
