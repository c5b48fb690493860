/*
 * Builds and runs the window that edits one offer: a code, a name, one of three kinds, and an
 * optional period or weekday. DescripcionOfertas gives the base window the two plain fields; the
 * other controls are created in crearControles, shown by leerExtra and stored by escribirExtra.
 * Their values pass through pantalla() into LeerPantallaOferta, both for the check before a save
 * and for the write itself. rellenando_ is shared by leerExtra and the text handler, to tell a
 * record being shown from typing. The last two methods deal with the articles that point to an
 * offer about to be deleted.
 */
#include "masters/ventanas/frmOfertas.h"

#include "core/Dialogos.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/ventanas/Teclado.h"
#include "masters/ventanas/CampoCifra.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "ui/ImagenesMoneda.h"
#include "ui/LogicaDocumento.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace brv {

namespace {

// Positions in bdCampo and etiCampo, used as each field's identity throughout. kOfTitulo is a
// label position only; it lies well past the last field, 7, so etiCampo may have to grow for it.
constexpr int kOfCodigo = 0, kOfNombre = 1, kOfImporte = 2, kOfDescuento = 3, kOfCantidad1 = 4, kOfCantidad2 = 5,
              kOfDesde = 6, kOfHasta = 7, kOfTitulo = 18;

} // namespace

DescripcionFichero DescripcionOfertas()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("Ofertas");
    d.titulo = QStringLiteral("Ofertas");
    d.nombreVentana = QStringLiteral("frmOfertas");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("oferta"), Genero::Femenino);
    d.preguntaGuardar = QStringLiteral("La oferta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // Just these two fields are described to the base. The amount, discount, quantities and dates
    // are not, so a new value of that sort needs its place in crearControles, leerExtra, pantalla
    // and the reading that escribirExtra stores.
    d.campos = {{kOfCodigo, QStringLiteral("Codigo"), QStringLiteral("Código:"), 2, false, true},
                {kOfNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800, 2},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
    // One page is described, which is why crearControles asks for row and grid of page 0
    // throughout.
    d.pestanas = {QStringLiteral(" Datos &Generales")};
    d.duplicar = false;
    d.buscarActualiza = true;
    d.codigoAcotado = true;
    return d;
}

frmOfertas::frmOfertas(QWidget* padre) : VentanaFichero(DescripcionOfertas(), padre)
{
    // While the base constructor runs, virtual calls do not yet reach this class's overrides, so
    // cargar() has to be called from this body for any hook it uses.
    setObjectName(QStringLiteral("frmOfertas"));
    cargar();
}

frmOfertas::~frmOfertas() = default;

// ------------------------------------------------------------------ building

void frmOfertas::crearControles()
{
    QGridLayout* r = rejilla(0);
    QWidget* p = r->parentWidget();
    if (etiCampo.size() <= size_t(kOfTitulo))
        etiCampo.resize(size_t(kOfTitulo) + 1, nullptr);

    // The title above the code and the name, both in bold.
    auto* titulo = new QLabel(QStringLiteral("Ofertas"), p);
    QFont ft(QStringLiteral("Verdana"));
    ft.setPointSize(14);
    ft.setBold(true);
    titulo->setFont(ft);
    etiCampo[size_t(kOfTitulo)] = titulo;
    // Code and name already sit in the page's grid. They are taken out and put back at rows 1 and
    // 2, which frees row 0 for the title; removeWidget only detaches them from the layout, it does
    // not delete them.
    for (int i : {kOfCodigo, kOfNombre}) {
        r->removeWidget(etiCampo[size_t(i)]);
        r->removeWidget(campo(i));
        QFont negrita = campo(i)->font();
        negrita.setBold(true);
        campo(i)->setFont(negrita);
    }
    campo(kOfCodigo)->setMaximumWidth(70);
    r->addWidget(titulo, 0, 0, 1, 2);
    r->addWidget(etiCampo[size_t(kOfCodigo)], 1, 0);
    r->addWidget(campo(kOfCodigo), 1, 1, Qt::AlignLeft);
    r->addWidget(etiCampo[size_t(kOfNombre)], 2, 0);
    r->addWidget(campo(kOfNombre), 2, 1);

    // Makes one edit box and files it under its index in bdCampo, which must already have that
    // slot because nothing here enlarges it. Its handler uses the option buttons and etiEuro[2],
    // so no text may be set before those exist.
    const auto caja = [this, p](int indice, int largo, int ancho) {
        auto* ed = new QLineEdit(p);
        ed->setObjectName(QStringLiteral("bdCampo%1").arg(indice));
        ed->setProperty("Index", indice);
        ed->setMaxLength(largo);
        ed->setMinimumHeight(32);
        ed->setMaximumWidth(ancho);
        bdCampo[size_t(indice)] = ed;
        connect(ed, &QLineEdit::textChanged, this, [this, indice] { bdCampo_Change(indice); });
        return ed;
    };
    // Lays out one line of the form: the option or check box in column 0, its fields side by side
    // in column 1. The stretch at the end keeps them to the left. Rows follow the order of the
    // calls.
    const auto fila = [r, this](QWidget* izquierda, std::initializer_list<QWidget*> resto) {
        const int f = filaLibre(0);
        izquierda->setMinimumHeight(36);
        r->addWidget(izquierda, f, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : resto)
            h->addWidget(w);
        h->addStretch(1);
        r->addLayout(h, f, 1);
    };
    // The small words between two boxes are filed under the index of the box before them: "x"
    // under 4 and "hasta" under 6.
    const auto etiqueta = [this, p](int indice, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), p);
        etiCampo[size_t(indice)] = l;
        return l;
    };

    // The kind: the field typed into chooses it.
    QLineEdit* importe = caja(kOfImporte, 14, 150);
    QLineEdit* descuento = caja(kOfDescuento, 6, 90);
    QLineEdit* cantidad1 = caja(kOfCantidad1, 10, 110);
    QLabel* por = etiqueta(4, "x");
    QLineEdit* cantidad2 = caja(kOfCantidad2, 10, 110);
    QLineEdit* desde = caja(kOfDesde, 10, 120);
    QLabel* hasta = etiqueta(6, "hasta");
    QLineEdit* hastaCampo = caja(kOfHasta, 10, 120);
    for (QLineEdit* ed : {importe, descuento, cantidad1, cantidad2})
        ed->setAlignment(Qt::AlignRight);

    optImporte = new QRadioButton(QStringLiteral("Importe:"), p);
    optDto = new QRadioButton(QStringLiteral("% Dto:"), p);
    optCantidades = new QRadioButton(QStringLiteral("Por cantidades:"), p);
    optImporte->setObjectName(QStringLiteral("optImporte"));
    optDto->setObjectName(QStringLiteral("optDto"));
    optCantidades->setObjectName(QStringLiteral("optCantidades"));
    // This group keeps the three kinds exclusive, and elegirClase suspends it when no kind is to
    // be on.
    grupoClase_ = new QButtonGroup(this);
    for (QRadioButton* o : {optImporte, optDto, optCantidades})
        grupoClase_->addButton(o);
    optImporte->setChecked(true);

    // Slots 0 and 1 stay null; the window fills and uses slot 2 alone.
    etiEuro.assign(3, nullptr);
    picEuro.assign(3, nullptr);
    picPts.assign(3, nullptr);
    etiEuro[2] = new QLabel(p);
    etiEuro[2]->setObjectName(QStringLiteral("etiEuro2"));
    etiEuro[2]->setMinimumWidth(110);
    etiEuro[2]->setFrameShape(QFrame::Panel);
    etiEuro[2]->setFrameShadow(QFrame::Sunken);
    etiEuro[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    picEuro[2] = new QLabel(p);
    picPts[2] = new QLabel(p);

    chkValidez = new QCheckBox(QStringLiteral("Validez desde"), p);
    chkValidez->setObjectName(QStringLiteral("chkValidez"));
    chkDiaSemana = new QCheckBox(QStringLiteral("Dia de la Semana:"), p);
    chkDiaSemana->setObjectName(QStringLiteral("chkDiaSemana"));
    comDiaSemana = new QComboBox(p);
    comDiaSemana->setObjectName(QStringLiteral("comDiaSemana"));
    comDiaSemana->setMinimumSize(140, 36);

    fila(optImporte, {importe, picEuro[2], picPts[2], etiEuro[2]});
    fila(optDto, {descuento});
    fila(optCantidades, {cantidad1, por, cantidad2});
    fila(chkValidez, {desde, hasta, hastaCampo});
    fila(chkDiaSemana, {comDiaSemana});

    // Figures: decimal keys with the minus sign, shown again as the
    // formatter shows them on leaving; dates checked and completed on leaving.
    for (int i : {kOfImporte, kOfDescuento, kOfCantidad1, kOfCantidad2})
        InstalarCampoCifra(this, campo(i));
    for (int i : {kOfDesde, kOfHasta})
        InstalarFiltroCampo(campo(i), TipoCampo::Fecha);

    // clicked and activated report only the user's action, so leerExtra can set these controls
    // without calling their handlers. The check boxes use toggled instead, which also fires on
    // setChecked, so that the boxes they govern follow when a record is shown.
    connect(optImporte, &QRadioButton::clicked, this, &frmOfertas::optImporte_Click);
    connect(optDto, &QRadioButton::clicked, this, &frmOfertas::optDto_Click);
    connect(optCantidades, &QRadioButton::clicked, this, &frmOfertas::optCantidades_Click);
    connect(chkValidez, &QCheckBox::toggled, this, &frmOfertas::chkValidez_Click);
    connect(chkDiaSemana, &QCheckBox::toggled, this, &frmOfertas::chkDiaSemana_Click);
    connect(comDiaSemana, &QComboBox::activated, this, &frmOfertas::comDiaSemana_Click);

    // Needs the three labels in slot 2, so it cannot run earlier.
    inicia_textos();
    comDiaSemana->addItems(kDiasSemanaOferta);
    comDiaSemana->setCurrentIndex(0);
}

void frmOfertas::inicia_textos()
{
    const QString ajuste = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImagenMonedaSecundaria"));
    // Both labels get the same picture; the visibility set below decides which one appears. With
    // two currencies and MonedaPrincipal at 1 it is picEuro, with any other value picPts, and with
    // one currency neither.
    const QPixmap imagen = QPixmap::fromImage(ImagenMoneda(NumeroImagenMoneda(ajuste, CuantasImagenesMoneda()), 24));
    picEuro[2]->setPixmap(imagen);
    picPts[2]->setPixmap(imagen);
    // The other currency's amount and its picture, only where the company shows two currencies.
    etiEuro[2]->setVisible(MonedaDual);
    picEuro[2]->setVisible(MonedaDual && MonedaPrincipal == 1);
    picPts[2]->setVisible(MonedaDual && MonedaPrincipal != 1);
}

// ------------------------------------------------------------------ the kind

ClaseOferta frmOfertas::claseElegida() const
{
    if (optImporte->isChecked())
        return ClaseOferta::Importe;
    if (optDto->isChecked())
        return ClaseOferta::Descuento;
    if (optCantidades->isChecked())
        return ClaseOferta::Cantidades;
    // Reached after elegirClase has turned all three buttons off.
    return ClaseOferta::Ninguna;
}

void frmOfertas::elegirClase(ClaseOferta clase)
{
    switch (clase) {
    case ClaseOferta::Importe: optImporte->setChecked(true); break;
    case ClaseOferta::Descuento: optDto->setChecked(true); break;
    case ClaseOferta::Cantidades: optCantidades->setChecked(true); break;
    case ClaseOferta::Ninguna:
        // A group of option buttons keeps one on: it lets go of it for this.
        grupoClase_->setExclusive(false);
        for (QRadioButton* o : {optImporte, optDto, optCantidades})
            o->setChecked(false);
        // Exclusive again, so that the next button chosen turns the others off.
        grupoClase_->setExclusive(true);
        break;
    }
}

// Gathers the raw texts and states without converting or checking anything. posicionDia is the
// list position counted from 0, one less than the stored weekday: position 2 stands for day 3.
PantallaOferta frmOfertas::pantalla() const
{
    PantallaOferta p;
    p.clase = claseElegida();
    p.importe = textoCampo(kOfImporte);
    p.descuento = textoCampo(kOfDescuento);
    p.cantidad1 = textoCampo(kOfCantidad1);
    p.cantidad2 = textoCampo(kOfCantidad2);
    p.validez = chkValidez->isChecked();
    p.desde = textoCampo(kOfDesde);
    p.hasta = textoCampo(kOfHasta);
    p.conDiaSemana = chkDiaSemana->isChecked();
    p.posicionDia = comDiaSemana->currentIndex();
    return p;
}

void frmOfertas::optImporte_Click() { alCambiar(); }
void frmOfertas::optDto_Click() { alCambiar(); }
void frmOfertas::optCantidades_Click() { alCambiar(); }
void frmOfertas::comDiaSemana_Click() { alCambiar(); }

// Unticking empties both dates rather than just locking them, so ticking again starts from blank
// boxes.
void frmOfertas::chkValidez_Click()
{
    alCambiar();
    const bool marcada = chkValidez->isChecked();
    for (int i : {kOfDesde, kOfHasta}) {
        if (!marcada)
            campo(i)->clear();
        // A tick alone does not open the dates: leerExtra can tick the box while the controls are
        // locked. habilitarExtra applies the same two conditions, because enabling a check box
        // does not fire toggled.
        campo(i)->setEnabled(marcada && chkValidez->isEnabled());
    }
}

void frmOfertas::chkDiaSemana_Click()
{
    alCambiar();
    const bool marcada = chkDiaSemana->isChecked();
    // Without a weekday the list returns to its first entry; an old choice does not wait behind
    // the disabled list.
    if (!marcada)
        comDiaSemana->setCurrentIndex(0);
    comDiaSemana->setEnabled(marcada && chkDiaSemana->isEnabled());
}

// Runs on each change of text, typed or set by code. An empty text never changes the kind, so
// clearing the discount while moving to another field does not select "% Dto:". Typing 5 there
// does, even if "Importe:" was on.
void frmOfertas::bdCampo_Change(int indice)
{
    const QString texto = textoCampo(indice);
    if (!texto.isEmpty()) {
        if (indice == kOfImporte)
            etiEuro[2]->setText(ImporteEnOtraMoneda(ConvertirTextoASingle(texto), MonedaPrincipal));
        // Typing into a kind's field chooses that kind; showing a record sets it itself.
        if (rellenando_ == 0 && !cargando()) {
            if (indice == kOfImporte)
                optImporte->setChecked(true);
            else if (indice == kOfDescuento)
                optDto->setChecked(true);
            else if (indice == kOfCantidad1 || indice == kOfCantidad2)
                optCantidades->setChecked(true);
        }
    }
    // setChecked on an option button does not fire clicked, so the change is reported here and not
    // by the button's handler.
    alCambiar();
}

// ------------------------------------------------------------------ the record

void frmOfertas::leerExtra(const dao::Recordset& rs)
{
    // From here to the decrement, setText still fires bdCampo_Change, but the raised counter stops
    // it choosing a kind; the kind comes from the stored values below.
    ++rellenando_;
    const ValoresOferta v = LeerValoresOferta(rs);
    // A stored 0 appears as an empty box: an offer with a discount of 15 and nothing else shows
    // that figure and leaves the amount and both quantities blank.
    campo(kOfImporte)->setText(v.importe != 0 ? FormatearValor(v.importe, MonedaPrincipal) : QString());
    campo(kOfDescuento)->setText(v.descuento != 0 ? FormatearValor(v.descuento) : QString());
    campo(kOfCantidad1)->setText(v.cantidad1 != 0 ? FormatearValor(v.cantidad1) : QString());
    // Tested on the first quantity on purpose of the pair: with 3 and 0 stored, the second box
    // shows its zero, while with no first quantity both stay blank.
    campo(kOfCantidad2)->setText(v.cantidad1 != 0 ? FormatearValor(v.cantidad2) : QString());
    elegirClase(ClaseDeOferta(v.importe, v.descuento, v.cantidad1));
    // The tick goes first, since its handler empties the dates when it goes off; the texts are
    // then set on top of that.
    chkValidez->setChecked(v.validez);
    campo(kOfDesde)->setText(v.validez ? FormatearValor(v.desde) : QString());
    campo(kOfHasta)->setText(v.validez ? FormatearValor(v.hasta) : QString());
    chkDiaSemana->setChecked(v.diaSemana != 0);
    // Stored days run from 1 to 7 and list positions from 0 to 6, so day 3 selects position 2. A
    // value outside that range selects the first entry.
    comDiaSemana->setCurrentIndex(v.diaSemana >= 1 && v.diaSemana <= 7 ? v.diaSemana - 1 : 0);
    --rellenando_;
}

void frmOfertas::limpiarExtra()
{
    // The check boxes and the weekday keep what they show; the kind goes back to the amount.
    etiEuro[2]->clear();
    optImporte->setChecked(true);
}

void frmOfertas::habilitarExtra(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{optImporte, optDto, optCantidades, chkValidez, chkDiaSemana})
        w->setEnabled(activo);
    // Unlocking the form opens the dates and the weekday only where their own check box is ticked.
    for (int i : {kOfDesde, kOfHasta})
        campo(i)->setEnabled(activo && chkValidez->isChecked());
    comDiaSemana->setEnabled(activo && chkDiaSemana->isChecked());
}

bool frmOfertas::comprobarAntesDeGuardar()
{
    const LecturaOferta l = LeerPantallaOferta(pantalla());
    if (l.error.isEmpty())
        return true;
    Mensaje(l.error, Botones::Aceptar, Icono::Informacion, descripcion().titulo);
    // The reading names the field at fault. The focus moves there only if such a field exists and
    // is enabled.
    if (QLineEdit* c = campo(l.campo); c && c->isEnabled())
        c->setFocus();
    return false;
}

void frmOfertas::escribirExtra(dao::Recordset& rs)
{
    // The controls are read again instead of keeping the result of the earlier check. An error
    // throws before any value is put in the recordset, so no half-written set of values remains.
    const LecturaOferta l = LeerPantallaOferta(pantalla());
    if (!l.error.isEmpty())
        throw DatoNoValido(l.error);
    EscribirValoresOferta(rs, l.valores);
}

QString frmOfertas::avisoEliminar(const QVariant& clave)
{
    // The count of articles naming the offer is taken from the open company database and turned
    // into the warning text.
    return AvisoEliminarOferta(ArticulosConOferta(BaseDatosEmpresaAbierta, clave.toInt()));
}

void frmOfertas::antesDeEliminar(dao::Database& bd, const QVariant& clave)
{
    // Works on the database handed in by the caller, not on the global one, so it stays with the
    // connection the deletion uses. A key that is not a number converts to 0.
    QuitarOfertaDeArticulos(bd, clave.toInt());
}

} // namespace brv
