/*
 * Draws the key panel and turns each press, on screen or on a real keyboard, into an edit of
 * estado_, which holds the text. The labels are only a picture of it, so code that changes
 * estado_.texto must call Mostrar() afterwards. The inputs are read at the first showing, not in
 * the constructor, since the caller sets them in between. The dialog ends through Elegir() with
 * the text or through NoElegir().
 */
#include "ui/frmTeclado.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"
#include "ui/frmElegirDetalle.h"
#include "ui/modBuscar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace brv {
namespace {

// Design positions in twips, placed at 15 twips to the pixel.
QRect Twips(int izquierda, int arriba, int ancho, int alto)
{
    return {TwipsAPixeles(izquierda), TwipsAPixeles(arriba), TwipsAPixeles(ancho), TwipsAPixeles(alto)};
}

// Mask and text share this builder, so they match in font and alignment. The filled background
// lets the mask hide the text beneath it.
QLabel* Pantalla(QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("QLabel { background: #808080; color: white; padding-right: 6px; }"));
    QFont f = l->font();
    f.setPointSize(24);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QFont Negrita(QFont f, int puntos)
{
    f.setPointSizeF(puntos);
    f.setBold(true);
    return f;
}

} // namespace

frmTeclado::frmTeclado(QWidget* padre) : DialogoEleccion(padre)
{
    setWindowTitle(QStringLiteral("Teclado"));
    setFixedSize(TwipsAPixeles(11490), TwipsAPixeles(6105));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);

    etiNumero = Pantalla(this);
    etiNumero->setGeometry(Twips(135, 180, 11205, 570));
    etiContrasena = Pantalla(this);
    etiContrasena->setGeometry(Twips(135, 810, 11205, 570));
    etiContrasena->hide();

    btnDetalles = new QPushButton(QStringLiteral("&Detalles"), this);
    btnDetalles->setGeometry(Twips(135, 45, 1230, 870));
    btnDetalles->setFont(Negrita(font(), 10));
    btnDetalles->hide();

    const QFont fuenteTecla = Negrita(font(), 24);
    // Tops of the five rows. Key 13, for example, has (13 - 1) % 10 = 2 and (13 - 1) / 10 = 1, so
    // it stands at 135 + 2 × 990 = 2115 in the row at 1935.
    const int tops[] = {945, 1935, 2925, 3915, 4905};
    const QStringList& teclas = TeclasTeclado();
    btnNumero.resize(size_t(kNumTeclas));
    for (int i = 0; i < kNumTeclas; ++i) {
        auto* b = new QPushButton(teclas.at(i), this);
        b->setFont(fuenteTecla);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { background: #C0C0C0; }"));
        btnNumero[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { on_btnNumero_clicked(i); });
    }
    // Rows 1 to 4 hold ten keys; row 5 "<" ">" "'", the space bar, "/" "(" ")".
    for (int i = 1; i <= 40; ++i)
        btnNumero[size_t(i)]->setGeometry(Twips(135 + ((i - 1) % 10) * 990, tops[(i - 1) / 10], 960, 960));
    // These are keys 41 to 46, so kNumTeclas must be at least 47. The hole after 2115 takes the
    // space bar, which ends at 3105 + 3930 = 7035, 30 twips before "/".
    const int lefts5[] = {135, 1125, 2115, 7065, 8055, 9045};
    for (int j = 0; j < 6; ++j)
        btnNumero[size_t(41 + j)]->setGeometry(Twips(lefts5[j], tops[4], 960, 960));
    btnNumero[0]->setGeometry(Twips(3105, tops[4], 3930, 960));
    btnNumero[0]->setFont(Negrita(font(), 16));

    auto lateral = [this](const QString& texto, int arriba, int alto) {
        auto* b = new QPushButton(texto, this);
        b->setGeometry(Twips(10125, arriba, 1230, alto));
        b->setFont(Negrita(font(), 10));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnLimpiar = lateral(QStringLiteral("&Limpiar"), 945, 960);
    btnBorrar = lateral(QStringLiteral("⌫"), 1935, 960);
    btnBorrar->setFont(Negrita(font(), 22));
    btnBorrar->setToolTip(QStringLiteral("Borra el último carácter"));
    toolMayus = new QToolButton(this);
    toolMayus->setText(QStringLiteral("⇧ Mayús"));
    toolMayus->setCheckable(true);
    toolMayus->setGeometry(Twips(10125, 2970, 1230, 840));
    toolMayus->setFont(Negrita(font(), 10));
    toolMayus->setFocusPolicy(Qt::NoFocus);
    btnCancelar = lateral(QStringLiteral("&Cancelar"), 3915, 960);
    btnAceptar = lateral(QStringLiteral("&Aceptar"), 4905, 960);
    btnAceptar->setDefault(true);

    connect(btnLimpiar, &QPushButton::clicked, this, &frmTeclado::on_btnLimpiar_clicked);
    connect(btnBorrar, &QPushButton::clicked, this, &frmTeclado::on_btnBorrar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmTeclado::on_btnCancelar_clicked);
    connect(btnAceptar, &QPushButton::clicked, this, &frmTeclado::on_btnAceptar_clicked);
    connect(btnDetalles, &QPushButton::clicked, this, &frmTeclado::on_btnDetalles_clicked);
    // Connected to toggled, not clicked: Caps Lock flips the button by toggle(), which emits no
    // clicked.
    connect(toolMayus, &QToolButton::toggled, this, &frmTeclado::on_toolMayus_toggled);

    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
}

// Takes the inputs once. A later showing stops at abierto_, as a second pass would load the
// initial text over the user's and shift the display right again.
void frmTeclado::showEvent(QShowEvent* evento)
{
    DialogoEleccion::showEvent(evento);
    if (abierto_)
        return;
    abierto_ = true;
    if (QWidget* p = parentWidget() ? parentWidget()->window() : nullptr)
        move(p->geometry().center() - rect().center());
    estado_.Abrir(modelo, TextoInicial);
    if (estado_.EsContrasena()) {
        // The mask covers the display.
        etiContrasena->move(etiNumero->pos());
        etiContrasena->show();
        etiContrasena->raise();
    }
    if (VerDetalles) {
        btnDetalles->show();
        // At 15 twips to the pixel the button is 82 wide and ancho is 82 + 12 = 94. The display
        // goes from x 9 to 103 and from 747 to 653 wide, so its right edge stays in place.
        const int ancho = btnDetalles->width() + TwipsAPixeles(180);
        etiNumero->setGeometry(etiNumero->x() + ancho, etiNumero->y(), etiNumero->width() - ancho,
                               etiNumero->height());
        etiContrasena->setGeometry(etiNumero->geometry());
    }
    Mostrar();
}

void frmTeclado::Mostrar()
{
    etiNumero->setText(estado_.texto);
    etiContrasena->setText(estado_.Mascara());
}

void frmTeclado::on_btnNumero_clicked(int indice)
{
    estado_.PulsarTecla(indice);
    Mostrar();
}

void frmTeclado::on_btnBorrar_clicked()
{
    estado_.Borrar();
    Mostrar();
}

void frmTeclado::on_btnLimpiar_clicked()
{
    estado_.Limpiar();
    Mostrar();
}

void frmTeclado::on_toolMayus_toggled(bool pulsado) { estado_.mayusculas = pulsado; }

void frmTeclado::on_btnAceptar_clicked() { Elegir(estado_.texto, QString()); }

void frmTeclado::on_btnCancelar_clicked() { NoElegir(true); }

// QDialog sends the title bar's close here too, so it ends like the Cancelar button.
void frmTeclado::reject() { on_btnCancelar_clicked(); }

// Replaces the whole text by a note picked from the table Notas. Its first two columns serve as
// code and text, whatever their names, so their order matters. A missing table or a read error is
// reported; with fewer than two columns nothing happens. Cancelling the list keeps the text.
void frmTeclado::on_btnDetalles_clicked()
{
    QStringList campos;
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        const QString notas = QStringLiteral("Notas");
        if (!bd.existeTabla(notas, Qt::CaseSensitive)) {
            Mensaje(TextoTablaInexistente(notas), Botones::Aceptar, Icono::Exclamacion);
            return;
        }
        for (const dao::Field& f : bd.TableDefinition(notas).Fields)
            campos << f.Name;
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (campos.size() < 2)
        return;
    frmElegirDetalle lista(this);
    lista.tabla = QStringLiteral("Notas");
    lista.Campo1 = campos.at(0);
    lista.Campo2 = campos.at(1);
    lista.Actualiza = true;
    lista.OcultarTeclado = true;
    lista.TextoInicial = estado_.texto;
    lista.exec();
    if (lista.Eleccion) {
        // Set directly, not key by key, so the note keeps its own case whatever toolMayus says.
        estado_.texto = lista.Resultado2;
        Mostrar();
    }
}

bool frmTeclado::teclaPrevia(QKeyEvent* t)
{
    if (t->key() == Qt::Key_CapsLock) {
        toolMayus->toggle();
        return true;
    }
    const QString texto = t->text();
    // Keys without a single character, such as the arrows, and Ctrl or Alt combinations are left
    // alone; Alt+A must still reach the &Aceptar button.
    if (texto.size() != 1 || (t->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    switch (estado_.TeclaFisica(texto.at(0))) {
    case AccionTeclado::Aceptar:
        on_btnAceptar_clicked();
        break;
    case AccionTeclado::Cancelar:
        on_btnCancelar_clicked();
        break;
    // Only a redraw follows for these two, so TeclaFisica() has to make any edit itself.
    case AccionTeclado::Borrar:
    case AccionTeclado::Ninguna:
        Mostrar();
        break;
    }
    return true;
}

} // namespace brv
