/*
 * Builds a touch-sized window for counting cash piece by piece and hands the total back as text.
 * Typing, the keypad and the "+" buttons all end in the text of a count box, whose textChanged
 * signal runs cambioFila; that method updates the Arqueo object, the row's amount and the total
 * together. The index actual_ names the row that the keypad and Backspace act on, and it follows
 * focus, clicks and edits. Aceptar and Cancelar fill the public results before they end the
 * dialog, so a caller reads them after exec().
 */
#include "cash/ventanas/frmArqueo.h"

#include "core/modFormatos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace brv {

namespace {

// The position is the row number shared by the caption, the widgets and cuenta_, so this order
// must match the one Arqueo uses for its rows.
const char* const kPiezas[Arqueo::kFilas] = {"1 cént.", "2 cént.", "5 cént.", "10 cént.", "20 cént.",
                                             "50 cént.", "1 €", "2 €", "5 €", "10 €", "20 €", "50 €",
                                             "100 €", "200 €", "500 €"};
constexpr int kAlto = 52; // touch height of every button and box

QPushButton* boton(const QString& texto, QWidget* padre, int ancho = kAlto)
{
    auto* b = new QPushButton(texto, padre);
    b->setMinimumSize(ancho, kAlto);
    // Without focus of its own, a touched button leaves the cursor in the count box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

frmArqueo::frmArqueo(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmArqueo"));
    setWindowTitle(QStringLiteral("Arqueo de Caja"));
    setModal(true);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(14);
    setFont(f);

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Arqueo de Caja"), this);
    QFont ft = f;
    ft.setPointSize(18);
    titulo->setFont(ft);
    // Hidden unless modelo is "1"; mostrarTotal keeps its asterisks up to date in either case.
    etiContrasena = new QLabel(this);
    etiContrasena->setStyleSheet(QStringLiteral("color: white; background: grey;"));
    etiContrasena->hide();
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(titulo);
    arriba->addWidget(etiContrasena, 1);
    raiz->addLayout(arriba);

    auto* cuerpo = new QHBoxLayout;
    raiz->addLayout(cuerpo, 1);

    // The keypad, with Cancelar and Aceptar below it.
    auto* teclado = new QGridLayout;
    QFont fk = f;
    fk.setPointSize(20);
    // Digits run left to right from the top: d = 6 gives row 5 / 3 = 1 and column 5 % 3 = 2.
    for (int d = 1; d <= 9; ++d) {
        btnNumero[size_t(d)] = boton(QString::number(d), this, 60);
        teclado->addWidget(btnNumero[size_t(d)], (d - 1) / 3, (d - 1) % 3);
    }
    btnNumero[0] = boton(QStringLiteral("0"), this, 60);
    teclado->addWidget(btnNumero[0], 3, 0);
    btnBorrar = boton(QStringLiteral("⌫ Borrar"), this, 128);
    btnBorrar->setObjectName(QStringLiteral("btnBorrar"));
    teclado->addWidget(btnBorrar, 3, 1, 1, 2);
    for (int d = 0; d <= 9; ++d) {
        btnNumero[size_t(d)]->setFont(fk);
        connect(btnNumero[size_t(d)], &QPushButton::clicked, this, [this, d] {
            // actual_ is read at the moment of the click, so one key serves whichever row is
            // current. The box's maximum length still applies to setText: a seventh digit is cut
            // off and the count stays as it was.
            QLineEdit* t = txtCantidad[size_t(actual_)];
            t->setText(t->text() + QString::number(d));
        });
    }
    connect(btnBorrar, &QPushButton::clicked, this, [this] { txtCantidad[size_t(actual_)]->clear(); });
    btnCancelar = boton(QStringLiteral("&Cancelar"), this, 96);
    btnAceptar = boton(QStringLiteral("&Aceptar"), this, 96);
    btnAceptar->setDefault(true);
    teclado->addWidget(btnCancelar, 4, 0, 1, 2);
    teclado->addWidget(btnAceptar, 4, 2);
    teclado->setRowStretch(5, 1);
    connect(btnAceptar, &QPushButton::clicked, this, &frmArqueo::Aceptar);
    connect(btnCancelar, &QPushButton::clicked, this, &frmArqueo::Cancelar);
    cuerpo->addLayout(teclado);

    // Coins on the left (rows 0 to 7), notes on the right (8 to 14).
    auto* filas = new QGridLayout;
    filas->setHorizontalSpacing(6);
    filas->setVerticalSpacing(4);
    const QStringList cabecera{QStringLiteral("Moneda"), QString(), QStringLiteral("Cantidad"),
                               QStringLiteral("Importe")};
    QFont fc = f;
    fc.setPointSize(11);
    // Each group takes four columns and the second starts at column 5, so g = 1, c = 2 lands on
    // column 7. Column 4 stays empty as the gap.
    for (int g = 0; g < 2; ++g)
        for (int c = 0; c < 4; ++c) {
            auto* titulo = new QLabel(cabecera[c], this);
            titulo->setFont(fc);
            filas->addWidget(titulo, 0, g * 5 + c);
        }
    auto* soloDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this);
    for (int i = 0; i < Arqueo::kFilas; ++i) {
        // Row 0 holds the headings: i = 7 goes to row 8 of the coins and i = 8 to row 1 of the
        // notes.
        const int g = i < 8 ? 0 : 1, r = 1 + (i < 8 ? i : i - 8);
        auto* pieza = new QLabel(QString::fromUtf8(kPiezas[i]), this);
        cmdSuma[size_t(i)] = boton(QStringLiteral("+"), this);
        txtCantidad[size_t(i)] = new QLineEdit(this);
        txtCantidad[size_t(i)]->setObjectName(QStringLiteral("txtCantidad%1").arg(i));
        txtCantidad[size_t(i)]->setMinimumHeight(kAlto);
        txtCantidad[size_t(i)]->setFixedWidth(80);
        txtCantidad[size_t(i)]->setAlignment(Qt::AlignRight);
        txtCantidad[size_t(i)]->setMaxLength(6);
        txtCantidad[size_t(i)]->setValidator(soloDigitos);
        txtCantidad[size_t(i)]->installEventFilter(this);
        lblCantidad[size_t(i)] = new QLabel(this);
        lblCantidad[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblCantidad[size_t(i)]->setMinimumWidth(76);
        filas->addWidget(pieza, r, g * 5);
        filas->addWidget(cmdSuma[size_t(i)], r, g * 5 + 1);
        filas->addWidget(txtCantidad[size_t(i)], r, g * 5 + 2);
        filas->addWidget(lblCantidad[size_t(i)], r, g * 5 + 3);
        // The count goes up in cuenta_ first and is then written to the box; the textChanged that
        // follows stores the same number again and refreshes the amounts.
        connect(cmdSuma[size_t(i)], &QPushButton::clicked, this, [this, i] {
            hacerActual(i);
            cuenta_.sumarUno(i);
            txtCantidad[size_t(i)]->setText(QString::number(cuenta_.cantidad(i)));
        });
        connect(txtCantidad[size_t(i)], &QLineEdit::textChanged, this, [this, i] { cambioFila(i); });
    }
    filas->setColumnMinimumWidth(4, 16);
    cuerpo->addLayout(filas, 1);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
    etiNumero = new QLabel(this);
    etiNumero->setObjectName(QStringLiteral("etiNumero"));
    QFont fn = f;
    fn.setPointSize(24);
    etiNumero->setFont(fn);
    etiNumero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiNumero->setMinimumSize(260, 56);
    etiNumero->setStyleSheet(QStringLiteral("background: #3c3; color: black; padding: 2px 8px;"));
    pie->addWidget(etiNumero);
    raiz->addLayout(pie);
    mostrarTotal(QString());
}

// Reads modelo and TextoInicial here because the caller sets them after construction. The initial
// text stands as the total only while cuenta_ reports no touched row, so showing the window again
// does not cover a count under way.
void frmArqueo::showEvent(QShowEvent* e)
{
    if (modelo == QLatin1String("1"))
        etiContrasena->show();
    else if (modelo == QLatin1String("2") && !cuenta_.algunoTocado())
        mostrarTotal(TextoInicial);
    txtCantidad[size_t(actual_)]->setFocus();
    QDialog::showEvent(e);
}

void frmArqueo::hacerActual(int fila)
{
    actual_ = fila;
}

// The text must be stored in cuenta_ before the amounts are read back, or both labels would lag
// one edit behind.
void frmArqueo::cambioFila(int fila)
{
    hacerActual(fila);
    cuenta_.fijarTexto(fila, txtCantidad[size_t(fila)]->text());
    lblCantidad[size_t(fila)]->setText(Arqueo::TextoImporte(cuenta_.centimosFila(fila)));
    mostrarTotal(Arqueo::TextoImporte(cuenta_.totalCentimos()));
}

void frmArqueo::mostrarTotal(const QString& texto)
{
    etiNumero->setText(texto);
    etiContrasena->setText(QString(texto.size(), QLatin1Char('*')));
}

// A count wins over the initial text. An accepted window can still return an empty text, when
// nothing was counted and there was no usable initial number, so callers must check Eleccion and
// Resultado1 separately.
void frmArqueo::Aceptar()
{
    if (cuenta_.algunoTocado()) {
        Resultado1 = Arqueo::TextoImporte(cuenta_.totalCentimos());
    } else {
        // Nothing counted: the amount the caller gave, when it is a number.
        const QString inicial = modelo == QLatin1String("2") ? TextoInicial.trimmed() : QString();
        Resultado1 = LeerNumeroRegional(inicial) ? inicial : QString();
    }
    Resultado2.clear();
    Eleccion = true;
    accept();
}

void frmArqueo::Cancelar()
{
    Resultado1.clear();
    Resultado2.clear();
    Eleccion = false;
    reject();
}

// Makes the row of a focused or pressed box current and lets that event go on. Five keys go to
// keyPressEvent instead and are swallowed here, so Backspace empties the whole box rather than
// deleting one digit.
bool frmArqueo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < Arqueo::kFilas; ++i)
            if (objeto == txtCantidad[size_t(i)])
                hacerActual(i);
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        switch (k->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Space:
            keyPressEvent(k);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmArqueo::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace:
        txtCantidad[size_t(actual_)]->clear();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Aceptar();
        break;
    // Handled here rather than by QDialog, so that Cancelar clears the results before the window
    // closes.
    case Qt::Key_Escape:
        Cancelar();
        break;
    case Qt::Key_Space:
        break; // a blank never reaches the total nor accepts the window
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace brv
