/*
 * Shows a date's sales figures by kind of document, for the day, its month and its year, and
 * prints them as one table. The constructor creates the boxes from ClasesParteDiario and files
 * each one under its figure, period and kind; figura and cajas are the two ways to reach them
 * afterwards. cmdMostrar_Click runs the calculation, fills the boxes and keeps a text copy in
 * rejilla_. btnImprimir_Click prints from that copy and not from the boxes, so both must be filled
 * or cleared together.
 */
#include "reports/ventanas/frmParteDiario.h"

#include "core/CursorEspera.h"
#include "core/ModEmpresa.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "reports/ParteDiario.h"
#include "ui/CampoFecha.h"
#include "ui/dialogs/ModCmnDlg.h"
#include "reports/ventanas/VentanaRejillaInforme.h"
#include "ui/printing/RejillaFlex.h"
#include "reports/ventanas/AyudasInformes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {
namespace {

// The rows' colours: day dark blue, month blue, year light blue.
const QColor kColoresParte[3] = {QColor(0, 0, 192), QColor(0, 0, 255), QColor(128, 128, 255)};
const char* const kPeriodosParte[3] = {" Día:", " Mes:", " Año:"};
// The order matters: a kind without costs uses the first three titles only, so the cost figures
// have to stay at the end.
const char* const kTitulosParte[6] = {"Cantidad", "Cantidades", "Bases Imponibles", "Costes", "Beneficios", "% Ben."};

// A style sheet replaces the previous one whole, so the white text is set again with each
// background. QColor(0, 0, 192), for one, is written as "#0000c0".
void ColorearCaja(QLineEdit* caja, const QColor& fondo)
{
    caja->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: %1; }").arg(fondo.name()));
}

QPushButton* BotonParte(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumSize(100, 48);
    return b;
}

} // namespace

frmParteDiario::frmParteDiario(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmParteDiario"));
    setWindowTitle(QStringLiteral("Parte Diario Resumen de Ventas"));
    imprimirRejilla = [](PrinterFlex& flex, const RejillaFlex& r) { flex.ImprimirFlexGrid(r); };

    auto* etiFecha = new QLabel(QStringLiteral("Parte de la Fecha"), this);
    TxtFecha = new CampoFecha(Hoy(), this);
    TxtFecha->setObjectName(QStringLiteral("TxtFecha"));
    TxtFecha->setMinimumSize(130, 40);
    cmdMostrar = BotonParte(QStringLiteral("cmdMostrar"), QStringLiteral("&Mostrar"), this);
    chkOmitir = new QCheckBox(QStringLiteral("&Omitir Albaranes no facturables"), this);
    chkOmitir->setObjectName(QStringLiteral("chkOmitir"));
    chkOmitir->setStyleSheet(EstiloCasillasListado());
    btnImprimir = BotonParte(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), this);
    btnSalir = BotonParte(QStringLiteral("btnSalir"), QStringLiteral("&Salir"), this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiFecha);
    arriba->addWidget(TxtFecha);
    arriba->addWidget(cmdMostrar);
    arriba->addWidget(chkOmitir);
    arriba->addStretch();
    arriba->addWidget(btnImprimir);
    arriba->addWidget(btnSalir);

    const std::vector<CifrasClaseParte> clases = ClasesParteDiario();
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    // Each kind becomes a small grid: its title in row 0, the figure titles in row 1 and the day,
    // month and year in rows 2 to 4, with the period's label in column 0. Cajas has six places, so
    // there can be no more than six kinds.
    for (size_t k = 0; k < clases.size(); ++k) {
        const int figuras = clases[k].conCostes ? 6 : 3;
        auto* bloque = new QGridLayout;
        bloque->setHorizontalSpacing(4);
        bloque->setVerticalSpacing(2);
        auto* titulo = new QLabel(clases[k].titulo, this);
        QFont grueso = titulo->font();
        grueso.setBold(true);
        titulo->setFont(grueso);
        bloque->addWidget(titulo, 0, 0, 1, 2);
        for (int c = 0; c < figuras; ++c)
            bloque->addWidget(new QLabel(QString::fromUtf8(kTitulosParte[c]), this), 1, c + 1, Qt::AlignCenter);
        for (int p = 0; p < 3; ++p) {
            bloque->addWidget(new QLabel(QString::fromUtf8(kPeriodosParte[p]), this), p + 2, 0);
            for (int c = 0; c < figuras; ++c) {
                auto* caja = new QLineEdit(QStringLiteral("0"), this);
                // The name carries kind, figure and period, counted from 0: "caja_2_5_1" is the
                // profit percentage of the delivery notes for the month.
                caja->setObjectName(QStringLiteral("caja_%1_%2_%3").arg(k).arg(c).arg(p));
                caja->setReadOnly(true);
                // The boxes only display, so the Tab key passes them by.
                caja->setFocusPolicy(Qt::NoFocus);
                caja->setAlignment(Qt::AlignRight);
                caja->setFixedSize(figuras == 6 ? 84 : 96, 26);
                ColorearCaja(caja, kColoresParte[p]);
                bloque->addWidget(caja, p + 2, c + 1);
                // Stores the box in the member array that figura picks. Places not reached here,
                // the cost figures of kinds without costs, stay null, and code that goes through
                // the boxes must test for it.
                figura(c, p)[k] = caja;
            }
        }
        // An empty column after the last box takes the spare width and keeps the boxes together on
        // the left.
        bloque->setColumnStretch(figuras + 1, 1);
        (clases[k].conCostes ? derecha : izquierda)->addLayout(bloque);
        (clases[k].conCostes ? derecha : izquierda)->addSpacing(6);
    }
    izquierda->addStretch();
    derecha->addStretch();
    auto* bloques = new QHBoxLayout;
    bloques->addLayout(izquierda);
    bloques->addSpacing(16);
    bloques->addLayout(derecha, 1);

    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListadosGeneral = new QProgressBar(this);
    pbListadosGeneral->setObjectName(QStringLiteral("pbListadosGeneral"));
    for (QProgressBar* b : {pbListados, pbListadosGeneral}) {
        // Both bars work in percent and stay hidden except during a calculation.
        b->setRange(0, 100);
        b->setMaximumHeight(14);
        b->hide();
    }
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(bloques, 1);
    todo->addWidget(pbListados);
    todo->addWidget(pbListadosGeneral);
    resize(1000, 640);

    connect(cmdMostrar, &QPushButton::clicked, this, &frmParteDiario::cmdMostrar_Click);
    connect(btnImprimir, &QPushButton::clicked, this, &frmParteDiario::btnImprimir_Click);
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Turns two indexes into one of the eighteen member arrays: figura(3, 1) is txtCostesMes. It
// returns a reference because the constructor writes the boxes through it. The indexes are not
// checked: figura must be 0 to 5 and periodo 0 to 2.
frmParteDiario::Cajas& frmParteDiario::figura(int figura, int periodo)
{
    Cajas* porFigura[6][3] = {{&txtCantidadDia, &txtCantidadMes, &txtCantidadAnyo},
                              {&txtCantidadesDia, &txtCantidadesMes, &txtCantidadesAnyo},
                              {&txtBasesDia, &txtBasesMes, &txtBasesAnyo},
                              {&txtCostesDia, &txtCostesMes, &txtCostesAnyo},
                              {&txtBeneficiosDia, &txtBeneficiosMes, &txtBeneficiosAnyo},
                              {&txtPorcentajeDia, &txtPorcentajeMes, &txtPorcentajeAnyo}};
    return *porFigura[figura][periodo];
}

// The members are arranged by figure and period; this gathers one kind's boxes across the six
// figures. For quotes (clase 0) the first three are set and the last three null.
std::array<QLineEdit*, 6> frmParteDiario::cajas(int clase, int periodo)
{
    std::array<QLineEdit*, 6> r{};
    for (int c = 0; c < 6; ++c)
        r[size_t(c)] = figura(c, periodo)[size_t(clase)];
    return r;
}

// Decides by the minus sign in the text already shown, so the box must be filled first. Other
// values get the period's colour back, which also removes the red left by an earlier run.
void frmParteDiario::colorPorcentaje(QLineEdit* caja, int periodo)
{
    ColorearCaja(caja, caja->text().contains(QLatin1Char('-')) ? QColor(255, 0, 0) : kColoresParte[periodo]);
}

// Calculates in the window's own thread, with the controls off and both bars showing, then fills
// the boxes and the print copy from the same result.
void frmParteDiario::cmdMostrar_Click()
{
    CursorEspera espera;
    // These five controls stay off for the whole run. The same list is enabled again in the catch
    // and at the end, so a control added here must be added there too.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMostrar, btnImprimir, btnSalir, TxtFecha, chkOmitir})
        w->setEnabled(false);
    pbListados->show();
    pbListadosGeneral->show();
    std::vector<CifrasClaseParte> clases;
    bool hecho = false;
    try {
        clases = CalcularParteDiario(AbrirBaseDatosEmpresaAbierta(), TxtFecha->date(), chkOmitir->isChecked(),
                                     [this](int clase, int porcentaje) {
                                         pbListados->setValue(porcentaje);
                                         // Spreads the six kinds over one bar: clase 2 at 50
                                         // percent gives (200 + 50) / 6 = 41, and clase 5 at 100
                                         // gives exactly 100.
                                         pbListadosGeneral->setValue((clase * 100 + porcentaje) / 6);
                                         // The calculation holds the event loop, so the bars
                                         // repaint only if events are processed here. User input
                                         // is left out, so no click or key is handled in the
                                         // middle of the run.
                                         QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                     });
        hecho = true;
    } catch (const std::exception& e) {
        // No figure of a run that failed stays on screen or on paper.
        for (int k = 0; k < 6; ++k)
            for (int p = 0; p < 3; ++p)
                for (QLineEdit* c : cajas(k, p))
                    if (c)
                        c->clear();
        // The print copy goes with the boxes; otherwise the print button would still put the
        // previous run's figures on paper.
        rejilla_.clear();
        pbListados->hide();
        pbListadosGeneral->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{cmdMostrar, btnImprimir, btnSalir, TxtFecha, chkOmitir})
            w->setEnabled(true);
        MostrarError(e);
        return;
    }
    if (hecho) {
        for (size_t k = 0; k < clases.size(); ++k)
            for (int p = 0; p < 3; ++p) {
                // TextosPeriodo and cajas use the same order of figures, so text i belongs to box
                // i. Texts for figures a kind does not have are dropped with their null box.
                const std::array<QString, 6> t = TextosPeriodo(clases[k], PeriodoParte(p));
                const std::array<QLineEdit*, 6> c = cajas(int(k), p);
                for (size_t i = 0; i < 6; ++i)
                    if (c[i])
                        c[i]->setText(t[i]);
                // Index 5 is the percentage. It is coloured after the texts are set because
                // colorPorcentaje reads the box.
                if (c[5])
                    colorPorcentaje(c[5], p);
            }
        rejilla_ = brv::CargarRejillaParte(clases);
    }
    pbListados->hide();
    pbListadosGeneral->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMostrar, btnImprimir, btnSalir, TxtFecha, chkOmitir})
        w->setEnabled(true);
}

void frmParteDiario::btnImprimir_Click()
{
    EleccionImpresora eleccion;
    // A dialog that is not accepted ends here, before any table is built.
    if (!mostrarDialogoImpresora(0, 1, eleccion))
        return;
    // Before the first run, and after a failed one, rejilla_ is empty; the table then still has
    // one row, with no text put in it.
    const int filas = std::max(int(rejilla_.size()), 1);
    RejillaFlex rejilla(filas, 7, 1);
    // value(c) gives an empty text when a row has fewer than seven cells, where indexing would
    // read past its end.
    for (int f = 0; f < rejilla_.size(); ++f)
        for (int c = 0; c < 7; ++c)
            rejilla.setTextMatrix(f, c, rejilla_[f].value(c));
    // Column 0 holds the row labels, wider and to the left; the six figures go to the right. The
    // widths add up to 1800 + 6 × 1600 = 11400.
    for (int c = 0; c < 7; ++c) {
        rejilla.setColWidth(c, c == 0 ? 1800 : 1600);
        rejilla.setColAlignment(c, c == 0 ? 0 : 7);
    }
    PrinterFlex flex = ImpresionRejillaInforme(QStringLiteral("PARTE ANUAL, MENSUAL Y DIARIO CORRESPONDIENTE AL ") +
                                                   TxtFecha->date().toString(QStringLiteral("dd/MM/yyyy")),
                                               QString(), eleccion);
    imprimirRejilla(flex, rejilla);
}

} // namespace brv
