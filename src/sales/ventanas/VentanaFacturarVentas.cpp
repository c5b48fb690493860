/*
 * Sales layer of the invoicing windows. The base gets a table of fields from here and calls back
 * through overridden hooks, which add the commission, "facturado" and print controls, load their
 * lists and react when a field is left. Checking the customer fills the header fields, loads that
 * customer's pending notes and then asks for the totals. The commission and the receipts are
 * worked out from the totals kept in totales_, so those must be current first. Once invoices are
 * written, the customer's number of copies is read before they are reported and printed.
 */
#include "sales/ventanas/VentanaFacturarVentas.h"

#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/CamposEspana.h"
#include "platform/settings/Configuracion.h"
#include "printing/ImprimirDocumento.h"
#include "printing/modImportes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brv {

namespace {

// Builds the whole design as a value and touches no window, because it runs while the arguments of
// the base constructor are being evaluated, when no member exists yet.
DisenoFacturar DisenoVentas(const QString& nombre, const QString& titulo, const QString& derechoNuevo)
{
    using C = CampoFacturar;
    DisenoFacturar d;
    d.nombre = nombre;
    d.titulo = titulo;
    d.documento = kFacturasDeVenta;
    // The first number of a row is the index that bdCampo and etiNombre use throughout this class:
    // 4 is the customer, 7 the commission, 13 the postal code. Renumbering a row means changing
    // trasCampo, campoSalePropio, ComprobarCliente and Cabecera with it. Numbers 2 and 3 are not
    // used. The number after the label is the tab, counted from 0 in the order of the tab titles
    // below.
    d.campos = {
        {0, 0, "Nº Factura:", 0, C::Numero, 9},
        {1, 1, "Fecha:", 0, C::Fecha, 10},
        {4, 4, "Cliente:", 0, C::Numero, 9, 0, "Clientes", "Razon Social", "Razon Social", false, "  F4 Buscar Cliente "},
        {5, 22, "Observaciones:", 0, C::Texto, 2000},
        {6, 84, "Representante:", 1, C::Numero, 9, 0, "Representantes", "Nombre", nullptr, true,
         "  F4 Buscar Representante "},
        {7, 80, "Comisión:", 1, C::Decimal, 10},
        {8, 6, "Forma de Pago:", 1, C::Numero, 9, 0, "Formas de Pago", "Nombre", nullptr, true,
         "  F4 Buscar Forma de Pago "},
        {9, 19, "F. Caducidad:", 1, C::Fecha, 10},
        {10, 20, "Realizado por:", 1, C::Texto, 40},
        {11, 23, "Razón Social:", 2, C::Texto, 40},
        {12, 17, "Domicilio:", 2, C::Texto, 40},
        {13, 16, "Cod. Postal:", 2, C::Numero, 5},
        {14, 14, "Población:", 2, C::Texto, 40},
        {15, 13, "Provincia:", 2, C::Texto, 25},
        // The shipping data stand in two columns, so the grids below keep their room.
        {16, 11, "Pais:", 2, C::Texto, 25, 2},
        {17, 8, "Telefono:", 2, C::Texto, 17, 2},
        {18, 7, "Notas:", 2, C::Texto, 40, 2},
        {19, 9, "Transportista:", 2, C::Texto, 40, 2},
        {kCampoPortes, 3, "Portes:", 2, C::Portes, 0, 2},
    };
    // The order matters: the rows above point to tabs 0 to 2 by position, and completarPestanas
    // adds its label to tab 1. No row names the fourth tab, which is for the receipts.
    d.pestanas = {QStringLiteral("Datos &Generales"), QStringLiteral("Datos &Comerciales"),
                  QStringLiteral("Datos de &Envío"), QStringLiteral("&Recibos")};
    d.separadorAyuda = true;
    d.listaPlazos = QStringLiteral("lvRecibos");
    d.pendiente = QStringLiteral("Pte. Cobro:");
    d.derechoNuevo = derechoNuevo;
    d.ningunAlbaran = QStringLiteral("No hay ningún albarán seleccionado para facturar.");
    d.tablaTercero = QStringLiteral("Clientes");
    d.palabraTercero = QStringLiteral("Cliente");
    return d;
}

} // namespace

VentanaFacturarVentas::VentanaFacturarVentas(const QString& nombre, const QString& titulo, const QString& derechoNuevo,
                                             QWidget* padre)
    : VentanaFacturarAlbaranes(DisenoVentas(nombre, titulo, derechoNuevo), padre)
{
    // Default print run. It captures nothing from the window, so it can be replaced as a whole
    // through the public member. The invoice is already written at this point, so a failure is
    // told as a printing problem only.
    imprimir = [](qint32 formato, qint32 factura) {
        const EstadoImpresionDocumento e = ImprimirDocumento(formato, factura);
        QStringList fallos = e.fallos;
        // The general reason goes ahead of the single failures, unless the user has already seen
        // it. A reason R not yet shown and one failure F give the two lines R, F.
        if (!e.motivo.isEmpty() && !e.motivoMostrado)
            fallos.prepend(e.motivo);
        // Failures take precedence over the PDF notice; a print with neither ends without a
        // message.
        if (!fallos.isEmpty())
            Mensaje(QStringLiteral("La factura nº ") + QString::number(factura)
                        + QStringLiteral(" está creada, pero no se ha podido imprimir:\n") + fallos.join(QLatin1Char('\n')),
                    Botones::Aceptar, Icono::Exclamacion);
        else if (!e.fichero.isEmpty())
            Mensaje(TextoImpresoEnPdf(e.fichero, e.sinImpresora), Botones::Aceptar, Icono::Informacion);
    };
}

// Acts on field 7 alone and puts the commission controls in that field's own row, from column 2
// across two columns. The label arrays must already have room for index 9, since plain indexing
// does not grow them.
void VentanaFacturarVentas::trasCampo(int indice, QWidget* pagina, QGridLayout* rejilla, int fila)
{
    if (indice != 7)
        return;
    // The commission and what it comes to, beside its percentage.
    auto* fila7 = new QHBoxLayout;
    auto* aplicar = new QLabel(QStringLiteral("%. Aplicar comisión sobre:"), pagina);
    comAplicar = new QComboBox(pagina);
    comAplicar->setObjectName(QStringLiteral("comAplicar"));
    auto* importe = new QLabel(QStringLiteral("Importe:"), pagina);
    const auto cifra = [pagina](int ancho) {
        auto* l = new QLabel(pagina);
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(ancho);
        return l;
    };
    etiImportes[0] = cifra(110);
    etiEuro[9] = cifra(90);
    picEuro[9] = new QLabel(pagina);
    picPts[9] = new QLabel(pagina);
    // The order of this list is the order on screen, from left to right.
    for (QWidget* w : std::initializer_list<QWidget*>{aplicar, comAplicar, importe, etiImportes[0], picEuro[9],
                                                      picPts[9], etiEuro[9]})
        fila7->addWidget(w);
    fila7->addStretch();
    rejilla->addLayout(fila7, fila, 2, 1, 2);
}

void VentanaFacturarVentas::completarPestanas(const std::vector<QGridLayout*>& rejillas, const std::vector<int>& filas)
{
    etiFacturado = new QLabel(tabFichero->widget(1));
    rejillas[1]->addWidget(etiFacturado, filas[1], 1, 1, 3);
}

void VentanaFacturarVentas::construirPie(QVBoxLayout* izquierda)
{
    auto* impresion = new QHBoxLayout;
    comOpcionesImpresion = new QComboBox(this);
    comOpcionesImpresion->setObjectName(QStringLiteral("comOpcionesImpresion"));
    comFormatoImpresion = new QComboBox(this);
    comFormatoImpresion->setObjectName(QStringLiteral("comFormatoImpresion"));
    comFormatoImpresion->setMinimumWidth(220);
    impresion->addWidget(new QLabel(QStringLiteral("Imprimir tras facturar:"), this));
    impresion->addWidget(comOpcionesImpresion);
    impresion->addWidget(new QLabel(QStringLiteral("Formato de Impresión:"), this));
    impresion->addWidget(comFormatoImpresion, 1);
    izquierda->addLayout(impresion);
}

// Fills the lists once NombreDocumento is set, since the print formats are filtered by it.
void VentanaFacturarVentas::cargarPropios()
{
    comAplicar->clear();
    // These texts are data as well as labels: they are matched against the agent's [Aplicar
    // Comision] with findText and go into the header as aplicarComision. A changed wording would
    // no longer match the stored values.
    comAplicar->addItems({QStringLiteral("Total"), QStringLiteral("Base Imponible")});
    comOpcionesImpresion->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
    comOpcionesImpresion->setCurrentIndex(2);
    comFormatoImpresion->clear();
    BaseDatosEmpresaAbierta.CadaFila(
        QStringLiteral("SELECT [Codigo], [Descripcion] FROM [Formatos Impresion Documentos] WHERE [Fichero]=? "
                       "ORDER BY [Codigo]"),
        {NombreDocumento}, [this](const dao::FilaLeida& f) {
            // The code leads the text because informarFactura takes it back out with
            // ExtraerCodigo: code 3 with description Normal is listed as "3 - Normal".
            comFormatoImpresion->addItem(FormatearValor(f.value(0)) + QStringLiteral(" - ") + FormatearValor(f.value(1)));
        });
    // Without formats the index is -1 and the current text is empty, which informarFactura takes
    // as nothing to print with.
    comFormatoImpresion->setCurrentIndex(comFormatoImpresion->count() > 0 ? 0 : -1);
}

void VentanaFacturarVentas::limpiarPropios()
{
    etiFacturado->clear();
    comAplicar->setCurrentIndex(0);
}

void VentanaFacturarVentas::habilitarPropios(bool activo)
{
    comAplicar->setEnabled(activo);
}

// Runs when the user leaves a field; indices without a case need nothing of their own here.
void VentanaFacturarVentas::campoSalePropio(int indice)
{
    dao::Database& bd = BaseDatosEmpresaAbierta;
    QLineEdit* campo = bdCampo[size_t(indice)];
    switch (indice) {
    case 6:
        OfrecerAltaCodigo(bd, campo, etiNombre[6], QStringLiteral("Representantes"), QStringLiteral("Nombre"));
        // The agent's percentage and base replace what the fields held. An empty code, or one
        // without a row, leaves both as they were, and a base text missing from the list keeps the
        // current choice. The commission is recalculated in every case.
        if (!campo->text().isEmpty())
            bd.PrimeraFila(QStringLiteral("SELECT [Comision], [Aplicar Comision] FROM [Representantes] WHERE [Codigo]=?"),
                           {ConvertirTextoALong(campo->text())}, [this](const dao::FilaLeida& f) {
                               bdCampo[7]->setText(FormatearValor(f.doble(0), 4));
                               const int i = comAplicar->findText(f.texto(1));
                               if (i >= 0)
                                   comAplicar->setCurrentIndex(i);
                           });
        actualiza_comision();
        break;
    case 7:
        // Rewrites the typed percentage in the same format used when it comes from the agent; an
        // empty field stays empty instead of becoming a zero.
        if (!campo->text().isEmpty())
            campo->setText(FormatearValor(ConvertirTextoASingle(campo->text()), 4));
        actualiza_comision();
        break;
    case 9:
        ValidarCampoFecha(campo);
        break;
    case 13:
        // The province is derived from the postal code only when the option is set to "Si";
        // otherwise field 15 keeps what was typed.
        if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia")) == QLatin1String("Si"))
            AsignarProvinciaCodigoPostal(campo, bdCampo[15]);
        break;
    default:
        break;
    }
}

// Replaces everything that depends on the customer: header fields, agent, payment terms, carriage
// and the notes in the grids. Fields 18 and 19 are left alone, as they do not come from the
// customer.
void VentanaFacturarVentas::ComprobarCliente()
{
    dao::Database& bd = BaseDatosEmpresaAbierta;
    QLineEdit* campo = bdCampo[4];
    OfrecerAltaCodigo(bd, campo, etiNombre[4], QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
    const qint32 codigo = ConvertirTextoALong(campo->text());
    const QString nombre = etiNombre[4]->text();
    // Emptied before the lookup, so the notes of the previous customer cannot remain under a new
    // or unknown code.
    vaciarRejillas();
    // An empty code or an unresolved name skips the database and relies on a default record having
    // existe false, which leads to the clearing branch.
    const DatosClienteFactura d = campo->text().isEmpty() || nombre.isEmpty() || nombre == kNoExiste
                                      ? DatosClienteFactura{}
                                      : LeerClienteFacturacion(bd, codigo);
    if (!d.existe) {
        // The same fields the other branch fills; a field added there belongs in this list too, or
        // it would keep the previous customer's value.
        for (int i : {11, 12, 13, 14, 15, 16, 17, 6, 7, 8})
            bdCampo[size_t(i)]->clear();
        etiNombre[6]->clear();
        etiNombre[8]->clear();
        comAplicar->setCurrentIndex(0);
        comPortes->setCurrentIndex(0);
    } else {
        AvisarTercero(codigo, nombre, d.aviso, d.riesgo);
        bdCampo[11]->setText(d.razonSocial);
        bdCampo[12]->setText(d.domicilio);
        bdCampo[13]->setText(d.codigoPostal);
        bdCampo[14]->setText(d.poblacion);
        bdCampo[15]->setText(d.provincia);
        bdCampo[16]->setText(d.pais);
        bdCampo[17]->setText(d.telefono);
        // Index 1 is carriage paid and 0 is not; Cabecera turns them into "P" and "D".
        comPortes->setCurrentIndex(d.portesPagados ? 1 : 0);
        bdCampo[6]->setText(d.representante ? FormatearValor(d.representante) : QString());
        etiNombre[6]->setText(d.representanteExiste ? d.nombreRepresentante : kNoExiste);
        if (d.representanteExiste) {
            bdCampo[7]->setText(FormatearValor(d.comision, 4));
            const int i = comAplicar->findText(d.aplicarComision);
            if (i >= 0)
                comAplicar->setCurrentIndex(i);
        }
        bdCampo[8]->setText(d.formaPago ? FormatearValor(d.formaPago) : QString());
        etiNombre[8]->setText(d.formaPagoExiste ? d.nombreFormaPago : kNoExiste);
        // Pending notes are repacked into the row type the grids take; its third member has no
        // counterpart here and stays empty.
        std::vector<AlbaranFacturable> filas;
        for (const AlbaranPendiente& a : AlbaranesPendientes(bd, AjustesImportesEmpresa(), codigo))
            filas.push_back({a.numero, a.fecha, QString(), a.moneda, a.total});
        cargarAlbaranes(filas);
    }
    // Runs in both branches, so the totals also follow when the grids have just been emptied.
    CalcularTotalesSeleccion();
}

// Reads the fields as they stand and checks nothing, so validation has to come before the result
// is written. It is also called by plazos while the invoice is still being prepared.
CabeceraFacturaAlbaranes VentanaFacturarVentas::Cabecera() const
{
    CabeceraFacturaAlbaranes c;
    const auto texto = [this](int i) { return bdCampo[size_t(i)]->text(); };
    c.fecha = ConvertirTextoAFecha(texto(1)).date();
    c.cliente = ConvertirTextoALong(texto(4));
    c.observaciones = texto(5);
    c.representante = ConvertirTextoALong(texto(6));
    c.comision = ConvertirTextoASingle(texto(7));
    c.aplicarComision = comAplicar->currentText();
    c.formaPago = ConvertirTextoALong(texto(8));
    c.fechaCaducidad = ConvertirTextoAFecha(texto(9)).date();
    c.realizadoPor = texto(10);
    c.razonSocial = texto(11);
    c.domicilio = texto(12);
    c.codigoPostal = ConvertirTextoALong(texto(13));
    c.poblacion = texto(14);
    c.provincia = texto(15);
    c.pais = texto(16);
    c.telefono = texto(17);
    c.notas = texto(18);
    c.transportista = texto(19);
    // No selection (-1) counts as the first entry: -1 and 0 give "D", 1 gives "P".
    c.tipoPortes = comPortes->currentIndex() <= 0 ? QStringLiteral("D") : QStringLiteral("P");
    return c;
}

TotalesFacturaAlbaranes VentanaFacturarVentas::totalizar(const std::vector<qint32>& elegidos)
{
    // The brv:: is needed: inside the class the plain name finds the member
    // CalcularTotalesSeleccion, which hides the free function.
    return brv::CalcularTotalesSeleccion(BaseDatosEmpresaAbierta, AjustesImportesEmpresa(), elegidos,
                                         ConvertirTextoASingle(bdCampo[7]->text()), comAplicar->currentText());
}

// Works from the totals already in totales_ and does not read the notes again, so a new percentage
// or base shows at once. After a change of selection the totals must be renewed first, which is
// why trasTotales calls it.
void VentanaFacturarVentas::actualiza_comision()
{
    const AjustesImportes aj = AjustesImportesEmpresa();
    const double comision = ComisionFactura(totales_.totales, ConvertirTextoASingle(bdCampo[7]->text()),
                                            comAplicar->currentText(), aj);
    // The commission comes out in the document's currency; it is shown converted to the main one,
    // and that converted value is the source for the second label.
    const ImporteMostrado m = EnMonedaPrincipal(aj, comision, totales_.totales.moneda_documento);
    etiImportes[0]->setText(FormatearImporte(m));
    etiEuro[9]->setText(ImporteEnOtraMoneda(m.valor, MonedaPrincipal, aj));
}

RecibosFormaPago VentanaFacturarVentas::plazos()
{
    return RecibosFactura(BaseDatosEmpresaAbierta, AjustesImportesEmpresa(), Cabecera(), totales_.totales);
}

void VentanaFacturarVentas::TrasCrear(const std::vector<FacturaEscrita>& escritas, qint32 cliente)
{
    // Set before the read so that a failure leaves one copy. The error is shown but not passed on,
    // because the invoices are already written and still have to be reported.
    copias_ = 1;
    try {
        copias_ = LeerClienteFacturacion(BaseDatosEmpresaAbierta, cliente).copias;
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    std::vector<qint32> numeros;
    for (const FacturaEscrita& f : escritas)
        numeros.push_back(f.numero);
    // copias_ must be set by now, as informarFactura reads it. The call is qualified because this
    // class's own TrasCrear hides the base's.
    VentanaFacturarAlbaranes::TrasCrear(numeros);
}

// Tells that the invoice was created and, depending on the print option, prints it. "Si" informs
// and prints, "No" only informs, and "Preguntar" puts the report and the question in one box.
void VentanaFacturarVentas::informarFactura(qint32 numero)
{
    const QString opcion = comOpcionesImpresion->currentText();
    const QString texto = TextoFacturaAlbaranesCreada(numero);
    const QString formato = comFormatoImpresion->currentText();
    const bool aImprimir =
        (opcion == QLatin1String("Si") || opcion == QLatin1String("Preguntar")) && !formato.isEmpty();
    // A print of an invoice not yet issued is a draft: the user is told so
    // before it goes out, and a state that cannot be read prints nothing.
    QString borrador;
    // The draft state is looked up only when a print may follow; otherwise the report carries no
    // draft notice.
    if (aImprimir) {
        try {
            borrador = TextoFacturaSinEmitir(BaseDatosEmpresaAbierta, NombreDocumento, numero);
        } catch (const std::exception& e) {
            // The creation is reported before the error, so the user knows the invoice exists
            // although nothing is printed.
            Mensaje(texto, Botones::Aceptar, Icono::Informacion, windowTitle());
            MostrarError(e);
            return;
        }
    }
    const QString aviso = borrador.isEmpty() ? texto : texto + QLatin1Char('\n') + borrador;
    bool imprimirla = false;
    if (opcion == QLatin1String("Si") || opcion == QLatin1String("No")) {
        Mensaje(aviso, Botones::Aceptar, Icono::Informacion, windowTitle());
        imprimirla = opcion == QLatin1String("Si");
    } else if (opcion == QLatin1String("Preguntar")) {
        imprimirla = Mensaje(aviso + (borrador.isEmpty() ? QStringLiteral("\n¿Desea imprimirla ahora?")
                                                         : QStringLiteral("\n¿Desea imprimir el borrador ahora?")),
                             Botones::SiNo, Icono::Pregunta, windowTitle())
                     == Respuesta::Si;
    }
    // imprimir is a replaceable public member and may be empty; calling an empty std::function
    // would throw.
    if (!imprimirla || formato.isEmpty() || !imprimir)
        return;
    // One call per copy, with at least one: copias_ of 3 prints three times, 0 or a negative
    // number once.
    for (int c = 0; c < std::max(1, copias_); ++c)
        imprimir(ExtraerCodigo(formato), numero);
}

} // namespace brv
