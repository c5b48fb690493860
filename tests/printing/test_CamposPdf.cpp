// The names a PDF file prints in its header and footer (the company, the
// parties, the document's number, the amount in the other currency, the
// amount given and the change), each drawn by the PDF run on a writer that
// records its texts; and the delivery notes an invoice lists, in both forms,
// also read back from a real file by pdftotext.

#include "ApoyoPdf.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/settings/Configuracion.h"

#include <QImage>

using namespace pruebas;

namespace {

const char* FV = "Facturas de Venta";
const char* TV = "Tickets de Venta";
const char* FC = "Facturas de Compra";
const char* RC = "Facturas Rectificativas de Compra";
constexpr double Fila10 = 10 * 28.0 / 567; // a detail row of size 10, in cm

// A company with parties whose fields show each rule, and a run that prints
// one named element of one section for one document.
class CamposPdf : public PdfPrueba {
protected:
    void SetUp() override
    {
        PdfPrueba::SetUp();
        empresa->bd().Execute("UPDATE [Datos Empresa] SET [Codigo Postal]=8001, [Observaciones]='Abierto de 9 a 8', "
                              "[Registro Mercantil]='RM Soria 12'");
        // The customers' free fields are read where a company keeps them.
        empresa->bd().Execute("ALTER TABLE [Clientes] ADD COLUMN [Campo Libre 2] TEXT(40)");
        empresa->bd().Execute("UPDATE [Clientes] SET [Campo Libre 2]='Rubia', [Zona]=3, [IBAN]='ES91', "
                              "[Entidad]='2100', [Sucursal]='0418', [DC]='00', [Cuenta]='0200051332' WHERE [Codigo]=7");
        empresa->insertar("Clientes", {{"Codigo", 9}, {"Razon Social", "Salón de Belleza Marisol SL"}});
        empresa->insertar("Clientes", {{"Codigo", 10}, {"Razon Social", "Sin zona"}, {"Zona", 5}});
        empresa->insertar("Clientes", {{"Codigo", 11}, {"Razon Social", "[Ninguno]"}});
        empresa->insertar("Zonas", {{"Codigo", 3}, {"Nombre", "Centro"}});
        empresa->insertar("Proveedores", {{"Codigo", 4}, {"Razon Social", "Distribuciones Capilares Norte"},
                                          {"Titular", "[Ninguna]"}, {"Codigo Postal", 28001}});
        empresa->insertar("Empleados", {{"Codigo", 2}, {"Nombre", "Maria Jose Fernandez de la Torre"}});
        empresa->insertar("Representantes", {{"Codigo", 6}, {"Nombre", "[Ninguno]"}});
        empresa->insertar("Cajas", {{"Codigo", 1}, {"Nombre", "[Ninguna]"}});
        empresa->insertar("Cajas", {{"Codigo", 2}, {"Nombre", "Caja Principal"}});

        cabecera(FV, 100, {{"Cliente", 7}, {"Dependiente", 2}, {"Representante", 6}});
        cabecera(FV, 101, {{"Cliente", 11}});
        cabecera(FV, 102, {{"Cliente", 10}});
        cabecera(TV, 200, {{"Cliente", 9}, {"Caja", 2}});
        cabecera(TV, 201, {{"Cliente", 9}, {"Caja", 1}});
        cabecera(FC, 300, {{"Proveedor", 4}});
        cabecera(FC, 301, {{"Proveedor", 99}});
        // The purchase rectifying invoices keep no employee; a company that
        // added one to them still prints none in the footer.
        empresa->bd().Execute("ALTER TABLE [Cabecera Facturas Rectificativas de Compra] ADD COLUMN [Dependiente] LONG");
        cabecera(RC, 400, {{"Dependiente", 2}});
    }
    void cabecera(const QString& clase, int numero, const QVariantMap& mas)
    {
        QVariantMap fila = {{"Numero", numero}, {"Moneda", 2}};
        for (auto it = mas.cbegin(); it != mas.cend(); ++it)
            fila[it.key()] = it.value();
        empresa->insertar("Cabecera " + clase, fila);
    }
    // What a format of that kind with the one element `campo` in
    // `ubicacion` prints for the document `numero` ("|" between texts).
    QString valor(const QString& clase, int numero, const QString& ubicacion, const QString& campo,
                  bool ticket = false)
    {
        const int codigo = ++formatos;
        formato(codigo, clase, {{"Ticket", ticket}});
        elemento(codigo, ubicacion, campo, 2, 1);
        EscritorPdfGrabado w;
        grabar(codigo, {QString::number(numero)}, w);
        return w.todos().join('|');
    }
    int formatos = 0;
};

// ---- the parties, and where the footer reads them otherwise ---------------------------

struct CasoParte {
    const char* nombre;
    const char* clase;
    int numero;
    const char* campo;
    bool ticket;
    const char* cabecera; // what the header prints
    const char* pie;      // what the footer prints
};

class PartesPdf : public CamposPdf, public ::testing::WithParamInterface<CasoParte> {};

TEST_P(PartesPdf, CabeceraYPie)
{
    const CasoParte& c = GetParam();
    EXPECT_EQ(valor(c.clase, c.numero, "Cabecera", QString::fromUtf8(c.campo), c.ticket), QString::fromUtf8(c.cabecera));
    EXPECT_EQ(valor(c.clase, c.numero, "Pie", QString::fromUtf8(c.campo), c.ticket), QString::fromUtf8(c.pie));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PartesPdf,
    ::testing::Values(
        // The header writes the company's postal code with five digits, the footer as stored.
        CasoParte{"CodigoPostalEmpresa", FV, 100, "Codigo Postal Empresa", false, "08001", "8001"},
        CasoParte{"RegistroMercantilEnVeinticincoLetras", FV, 100, "Registro Mercantil Empres", false, "RM Soria 12",
                  "RM Soria 12"},
        CasoParte{"RegAbreviadoNoEsUnNombre", FV, 100, "Reg. Mercantil Empresa", false, "", ""},
        // Header names only: the footer reads a column of that name, which there is not.
        CasoParte{"ObservacionesEmpresa", FV, 100, "Observaciones Empresa", false, "Abierto de 9 a 8", ""},
        CasoParte{"NombreCaja", TV, 200, "Nombre Caja", false, "Caja Principal", ""},
        CasoParte{"CajaNinguna", TV, 201, "Nombre Caja", false, "", ""},
        CasoParte{"RazonSocialProveedorEnteraEnTicket", FC, 300, "Razon Social Proveedor", true,
                  "Distribuciones Capilares Norte", ""},
        // Cut to 20 on a ticket format in the header; whole in the footer.
        CasoParte{"RazonSocialClienteEnTicket", TV, 200, "Razon Social Cliente", true, "Salón de Belleza Mar",
                  "Salón de Belleza Marisol SL"},
        CasoParte{"RazonSocialClienteEnPagina", TV, 200, "Razon Social Cliente", false, "Salón de Belleza Marisol SL",
                  "Salón de Belleza Marisol SL"},
        CasoParte{"RazonSocialNinguno", FV, 101, "Razon Social Cliente", false, "", ""},
        // The footer's zero rule: "00" prints in the header only.
        CasoParte{"DcCero", FV, 100, "DC Banco Cliente", false, "00", ""},
        CasoParte{"IbanPaisYControl", FV, 100, "IBAN Banco Cliente", false, "ES91", "ES91"},
        CasoParte{"CuentaEnSeisGrupos", FV, 100, "CC Para Imprimir Cliente", false, "ES91 2100 0418 0002 0005 1332",
                  "ES91 2100 0418 0002 0005 1332"},
        CasoParte{"CampoLibre", FV, 100, "Campo Libre 2 cliente", false, "Rubia", "Rubia"},
        CasoParte{"CampoLibreConMayusculaNoEsUnNombre", FV, 100, "Campo Libre 2 Cliente", false, "", ""},
        CasoParte{"ZonaConSuNombre", FV, 100, "Zona Cliente", false, "3 - Centro", "3 - Centro"},
        CasoParte{"ZonaQueNoExiste", FV, 102, "Zona Cliente", false, "5 -  ¡¡ NO EXISTE !! ", "5 -  ¡¡ NO EXISTE !! "},
        CasoParte{"DependienteEnPagina", FV, 100, "Nombre Dependiente", false, "Maria Jose Fernandez de la Torre",
                  "Maria Jose Fernandez de la Torre"},
        CasoParte{"DependienteEnTicket", FV, 100, "Nombre Dependiente", true, "Maria Jose Fernandez",
                  "Maria Jose Fernandez"},
        CasoParte{"DependienteEnRectificativaDeCompra", RC, 400, "Nombre Dependiente", false,
                  "Maria Jose Fernandez de la Torre", ""},
        CasoParte{"RepresentanteNinguno", FV, 100, "Nombre Representante", false, "", ""},
        CasoParte{"TitularProveedorNinguna", FC, 300, "Titular Proveedor", false, "", ""},
        CasoParte{"CodigoPostalProveedor", FC, 300, "Codigo Postal Proveedor", false, "28001", ""},
        CasoParte{"ProveedorQueNoExiste", FC, 301, "Codigo Postal Proveedor", false, "00000", ""},
        // The printers' own names are no names of the PDF file.
        CasoParte{"NombreEmpleadoNoEsUnNombre", FV, 100, "Nombre Empleado", false, "", ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(CamposPdf, SaldoDeFidelizacionSoloSiLosClientesLoGuardan)
{
    EXPECT_EQ(valor(FV, 100, "Cabecera", "Saldo Fidelizacion"), "");
    empresa->bd().Execute("ALTER TABLE [Clientes] ADD COLUMN [fidelizacion] DOUBLE");
    empresa->bd().Execute("UPDATE [Clientes] SET [fidelizacion]=12.5 WHERE [Codigo]=7");
    EXPECT_EQ(valor(FV, 100, "Cabecera", "Saldo Fidelizacion"), "12,50");
    EXPECT_EQ(valor(FV, 100, "Pie", "Saldo Fidelizacion"), "12,50");
}

TEST_F(CamposPdf, ImagenDelClienteASuTamanoEnSuSitioAunEnTicket)
{
    // 300 × 200 pixels at 100 per centimetre: 3 cm × 2 cm.
    QImage imagen(300, 200, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    imagen.setDotsPerMeterX(10000);
    imagen.setDotsPerMeterY(10000);
    ASSERT_TRUE(imagen.save(brv::RutaEnDatos("lola.png")));
    empresa->bd().Execute("UPDATE [Clientes] SET [Archivo Imagen]='lola.png' WHERE [Codigo]=7");
    for (const bool ticket : {false, true}) {
        formato(1 + ticket, FV, {{"Ticket", ticket}});
        elemento(1 + ticket, "Cabecera", "Imagen Cliente", 1, 2);
        EscritorPdfGrabado w;
        grabar(1 + ticket, {"100"}, w);
        ASSERT_EQ(w.imagenes.size(), 1u);
        EXPECT_EQ(w.imagenes[0].ruta, brv::RutaEnDatos("lola.png"));
        EXPECT_NEAR(w.imagenes[0].x, 10, 1e-9);
        EXPECT_NEAR(w.imagenes[0].y, 20, 1e-9);
        EXPECT_NEAR(w.imagenes[0].ancho, 30, 1e-9);
        EXPECT_NEAR(w.imagenes[0].alto, 20, 1e-9);
        EXPECT_TRUE(w.todos().isEmpty());
    }
    // A customer without a picture draws none.
    formato(3, FV);
    elemento(3, "Cabecera", "Imagen Cliente", 1, 2);
    EscritorPdfGrabado w;
    grabar(3, {"102"}, w);
    EXPECT_TRUE(w.imagenes.empty());
}

TEST_F(CamposPdf, DependientesDeSuPropiaTablaCuandoLaEmpresaLaTiene)
{
    EXPECT_EQ(valor(FV, 100, "Cabecera", "Nombre Dependiente"), "Maria Jose Fernandez de la Torre");
    empresa->bd().Execute("CREATE TABLE [Dependientes] ([Codigo] LONG, [Nombre] TEXT(40))");
    empresa->bd().Execute("CREATE UNIQUE INDEX [DEP_COD] ON [Dependientes] ([Codigo])");
    empresa->insertar("Dependientes", {{"Codigo", 2}, {"Nombre", "Marisa"}});
    EXPECT_EQ(valor(FV, 100, "Cabecera", "Nombre Dependiente"), "Marisa");
    EXPECT_EQ(valor(FV, 100, "Pie", "Nombre Dependiente"), "Marisa");
}

TEST_F(CamposPdf, MemoDelPieEnFilasDesdeSuSitio)
{
    // 150 characters in rows of at most 70, broken after the last blank;
    // each row 1,4 × 10 points below the one before, from the element's
    // footer place (29,7 - 5 + 1 cm).
    const QString palabras = QString("Lavado corte y peinado con tratamiento ").repeated(4).left(150);
    cabecera(FV, 700, {{"Observaciones", palabras}});
    formato(1, FV);
    elemento(1, "Pie", "Observaciones", 2, 1);
    EscritorPdfGrabado w;
    grabar(1, {"700"}, w);
    const QStringList filas = w.todos();
    ASSERT_EQ(filas.size(), 3) << filas.join('|').toStdString();
    EXPECT_EQ(filas.join(QString()), palabras);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(filas[k].size(), 70);
        EXPECT_NEAR(w.textos[size_t(k)].y, (29.7 - 5 + 1 + k * Fila10) * 10, 1e-9);
        EXPECT_NEAR(w.textos[size_t(k)].x, 20, 1e-9);
    }
    EXPECT_TRUE(filas[0].endsWith(' '));
}

// ---- the document's number ---------------------------------------------------------

struct CasoNumero {
    const char* nombre;
    const char* clase;
    int numero;
    const char* tbai; // tBai\Activar; nullptr: absent
    const char* cabecera;
    const char* pie;
};

class NumeroPdf : public CamposPdf, public ::testing::WithParamInterface<CasoNumero> {
protected:
    void SetUp() override
    {
        CamposPdf::SetUp();
        // The column the TicketBAI upgrade adds.
        for (const char* clase : {FV, TV})
            empresa->bd().Execute(QStringLiteral("ALTER TABLE [Cabecera %1] ADD COLUMN [NumFacturaTBAI] LONG").arg(clase));
        cabecera(FV, 1203, {{"SerieE", "F24"}, {"NumeroE", 15}, {"NumFacturaTBAI", 99}});
        cabecera(TV, 2400016, {{"NumFacturaTBAI", 57}});
        cabecera(TV, 2400015, {});
        empresa->insertar("Cabecera Albaranes de Venta", {{"Numero", 2400015}, {"Moneda", 2}});
        empresa->insertar("Cabecera Notas de Venta", {{"Numero", 15}, {"Moneda", 2}});
    }
};

TEST_P(NumeroPdf, LegalTicketBaiBorradorOInterno)
{
    const CasoNumero& c = GetParam();
    if (c.tbai)
        brv::GuardarConfiguracion("tBai", "Activar", QString::fromUtf8(c.tbai));
    EXPECT_EQ(valor(c.clase, c.numero, "Cabecera", "Numero"), QString::fromUtf8(c.cabecera));
    EXPECT_EQ(valor(c.clase, c.numero, "Pie", "Numero"), QString::fromUtf8(c.pie));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroPdf,
    ::testing::Values(
        // An issued invoice: its legal number whatever TicketBAI says; the footer has none.
        CasoNumero{"FacturaEmitida", FV, 1203, "1", "F24 - 15", "99"},
        CasoNumero{"FacturaEmitidaSinTicketBai", FV, 1203, "0", "F24 - 15", "00/01203"},
        CasoNumero{"TicketConNumeroTicketBai", TV, 2400016, "1", "57", "57"},
        CasoNumero{"TicketBaiApagado", TV, 2400016, "0", "Borrador", "24/00016"},
        CasoNumero{"TicketBaiSinAjuste", TV, 2400016, nullptr, "Borrador", "24/00016"},
        CasoNumero{"TicketSinNumeroTicketBai", TV, 2400015, "1", "Borrador", "24/00015"},
        CasoNumero{"AlbaranNumeroInterno", "Albaranes de Venta", 2400015, "1", "24/00015", "24/00015"},
        CasoNumero{"NotaNumeroInterno", "Notas de Venta", 15, "1", "00/00015", "00/00015"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- the amount in the other currency ------------------------------------------------

struct CasoOtraMoneda {
    const char* nombre;
    int monedaPrincipal;
    int moneda;       // the record's
    QVariant importe; // in the record's currency
    const char* esperado;
};

class OtraMonedaPdf : public CamposPdf, public ::testing::WithParamInterface<CasoOtraMoneda> {};

TEST_P(OtraMonedaPdf, ImporteEnEuros)
{
    const CasoOtraMoneda& c = GetParam();
    brv::MonedaPrincipal = c.monedaPrincipal;
    empresa->insertar("Ingresos", {{"Numero Ingreso", 1}, {"Moneda", c.moneda}, {"Importe", c.importe}});
    EXPECT_EQ(valor("Ingresos", 1, "Cabecera", "Importe en Euros"), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OtraMonedaPdf,
    ::testing::Values(
        // 100 × 166,386 = 16.638,6 pesetas, shown without decimals.
        CasoOtraMoneda{"EurosAPesetas", 2, 2, 100, "16.639"},
        // 16.639 / 166,386 = 100,0024 euros, with two decimals.
        CasoOtraMoneda{"PesetasAEuros", 1, 1, 16639, "100,00"},
        // Pesetas on a euro company: first to euros, then back, so the amount
        // keeps its own value (not 16.639 × 166,386).
        CasoOtraMoneda{"PesetasEnEmpresaDeEuros", 2, 1, 16639, "16.639"},
        CasoOtraMoneda{"SinImporte", 2, 2, QVariant(), "0"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- the amount given and the change ------------------------------------------------

struct CasoCobro {
    const char* nombre;
    int moneda;       // the ticket's
    double precio;    // of its one line, without VAT
    QVariant entrega; // in the ticket's currency
    bool cuenta;
    const char* campo;
    const char* esperado;
};

class CobroPdf : public CamposPdf, public ::testing::WithParamInterface<CasoCobro> {};

TEST_P(CobroPdf, EntregaYCambio)
{
    const CasoCobro& c = GetParam();
    cabecera(TV, 500, {{"Moneda", c.moneda}, {"Entrega", c.entrega}, {"Cuenta", c.cuenta}});
    empresa->insertar("Lineas Tickets de Venta", {{"Numero", 500}, {"Linea", 1}, {"Articulo", "C"},
                                                  {"Descripcion", "Corte"}, {"Cantidad", 1}, {"Precio", c.precio}});
    EXPECT_EQ(valor(TV, 500, "Pie", QString::fromUtf8(c.campo)), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CobroPdf,
    ::testing::Values(
        CasoCobro{"Cambio", 2, 18.5, 20, false, "Cambio", "1,50"},
        CasoCobro{"ExactoNoDaCambio", 2, 18.5, 18.5, false, "Cambio", ""},
        CasoCobro{"CortoNoDaCambio", 2, 18.5, 15, false, "Cambio", ""},
        CasoCobro{"ACuentaNoDaCambio", 2, 18.5, 20, true, "Cambio", ""},
        CasoCobro{"SinEntrega", 2, 18.5, QVariant(), false, "Cambio", ""},
        // 1,50 × 166,386 = 249,579 pesetas.
        CasoCobro{"CambioEnPesetas", 2, 18.5, 20, false, "Cambio Euros", "250"},
        CasoCobro{"Entrega", 2, 18.5, 20, false, "Entrega", "20,00"},
        // 20 × 166,386 = 3.327,72 pesetas.
        CasoCobro{"EntregaEnPesetas", 2, 18.5, 20, false, "Entrega Euros", "3.328"},
        // A ticket in pesetas: 3.078 (18,50 €) paid with 3.328 (20,0017 €).
        CasoCobro{"TicketEnPesetas", 1, 3078, 3328, false, "Cambio", "1,50"},
        CasoCobro{"EntregaDeTicketEnPesetas", 1, 3078, 3328, false, "Entrega Euros", "3.328"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- withholding, prompt-payment discount and counts ---------------------------------

TEST_F(CamposPdf, RetencionYProntoPagoConSusImportes)
{
    // 100 at 0 % with 10 % prompt-payment discount; the header keeps 15 %
    // withholding in Gastos and its amount in Portes.
    cabecera(FV, 600, {{"Gastos", 15}, {"Portes", 13.5}, {"Descuento PP", 10}});
    empresa->insertar("Lineas Facturas de Venta",
                      {{"Numero", 600}, {"Linea", 1}, {"Articulo", "A"}, {"Cantidad", 1}, {"Precio", 100}});
    const std::pair<const char*, const char*> casos[] = {
        {"% IRPF", "15"},
        {"Importe IRPF", "13,50"},
        {"Importe Retencion", "13,50"},
        {"Dto. PP. Calculado", "10,00"},
        // The system keeps no receipts or counts for the footer.
        {"Numero Lineas", ""},
        {"Importe 1º Recibo", ""},
    };
    for (const auto& [campo, esperado] : casos)
        EXPECT_EQ(valor(FV, 600, "Pie", QString::fromUtf8(campo)), QString::fromUtf8(esperado)) << campo;
}

// ---- delivery notes an invoice lists -------------------------------------------------

class AlbaranesPdf : public PdfPrueba {
protected:
    void SetUp() override
    {
        PdfPrueba::SetUp();
        // Note 123 of 14-03-2023: 2 × 10 at 21 % (24,20); note 124 of
        // 15-03-2023: 15 and 10 at 21 % (30,25); then a line of the invoice's own.
        FacturaDeAlbaran123(empresa->bd());
        empresa->insertar("Cabecera Albaranes de Venta",
                          {{"Numero", 124}, {"Fecha", QDateTime(QDate(2023, 3, 15), QTime())}, {"Moneda", 2}});
        empresa->insertar("Lineas Albaranes de Venta", {{"Numero", 124}, {"Linea", 1}, {"Articulo", "C"},
                                                        {"Descripcion", "Corte"}, {"Cantidad", 1}, {"Precio", 15},
                                                        {"IVA", 21}});
        empresa->insertar("Lineas Albaranes de Venta", {{"Numero", 124}, {"Linea", 2}, {"Articulo", "P"},
                                                        {"Descripcion", "Peinado"}, {"Cantidad", 1}, {"Precio", 10},
                                                        {"IVA", 21}});
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 8}, {"Linea", 2}, {"Articulo", "ALBARAN124"}});
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 8}, {"Linea", 3}, {"Articulo", "T"},
                                                       {"Descripcion", "Tinte"}, {"Cantidad", 1}, {"Precio", 30},
                                                       {"IVA", 21}});
    }
    // A format with the title, and a detail of description, quantity and
    // amount (the description's rows never move by its Vertical).
    void formatoAlbaranes(int codigo, bool detalle, double vertical = 0)
    {
        formato(codigo, FV, {{"Detalle", detalle}});
        elemento(codigo, "Cabecera", "Texto Fijo", 2, 1, {{"Texto", "FACTURA"}});
        elemento(codigo, "Detalle", "Descripcion", 2, vertical);
        elemento(codigo, "Detalle", "Cantidad", 12, vertical);
        elemento(codigo, "Detalle", "Importe", 18, vertical, {{"Alineacion", "Derecha"}});
    }
};

// Each row of words on the first page: the words of a row share its top,
// and the rows are one detail row of size 10 apart (13.998 points).
void comprobarFilas(const QString& ruta, const std::vector<QStringList>& filas)
{
    const std::vector<PaginaLeida> paginas = leerPdf(ruta);
    ASSERT_FALSE(paginas.empty());
    std::vector<std::pair<double, QString>> palabras;
    for (const LineaLeida& l : paginas[0].lineas)
        for (const QString& p : l.texto.split(' '))
            palabras.emplace_back(l.y, p);
    auto alturaDe = [&](const QString& palabra) -> std::optional<double> {
        for (const auto& [y, p] : palabras)
            if (p == palabra)
                return y;
        return std::nullopt;
    };
    const std::optional<double> primera = alturaDe(filas[0][0]);
    ASSERT_TRUE(primera) << filas[0][0].toStdString() << " in " << paginas[0].textos().join(" / ").toStdString();
    for (size_t k = 0; k < filas.size(); ++k)
        for (const QString& palabra : filas[k]) {
            const std::optional<double> y = alturaDe(palabra);
            ASSERT_TRUE(y) << palabra.toStdString() << " in " << paginas[0].textos().join(" / ").toStdString();
            EXPECT_NEAR(*y - *primera, double(k) * Fila10 / 2.54 * 72, 1.5) << palabra.toStdString();
        }
}

TEST_F(AlbaranesPdf, ResumenUnaFilaPorAlbaranLeidaPorPdftotext)
{
    formatoAlbaranes(1, false);
    const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(1, 8, {"8"});
    ASSERT_TRUE(r.escrito()) << r.motivo.toStdString();
    comprobarFilas(r.ruta, {{"nº", "123", "14-03-2023", "24,20"},
                            {"124", "15-03-2023", "30,25"},
                            {"Tinte", "1,00", "30,00"}});
    const QString todo = leerPdf(r.ruta)[0].textos().join(' ');
    EXPECT_FALSE(todo.contains("Lavado")) << todo.toStdString();
    EXPECT_FALSE(todo.contains("ALBARAN")) << todo.toStdString();
}

TEST_F(AlbaranesPdf, DetalleTituloYSusLineasLeidoPorPdftotext)
{
    formatoAlbaranes(1, true);
    const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(1, 8, {"8"});
    ASSERT_TRUE(r.escrito()) << r.motivo.toStdString();
    comprobarFilas(r.ruta, {{"123", "14-03-2023"},
                            {"Lavado", "2,00", "20,00"},
                            {"124", "15-03-2023"},
                            {"Corte", "15,00"},
                            {"Peinado", "10,00"},
                            {"Tinte", "30,00"}});
    const QString todo = leerPdf(r.ruta)[0].textos().join(' ');
    EXPECT_FALSE(todo.contains("24,20")) << todo.toStdString();
}

TEST_F(AlbaranesPdf, ResumenesQueLlenanLaPaginaSiguenTrasLaNotaConLaCabecera)
{
    // 40 notes in summary rows: the row of note 34 (top 9,5 + 33 rows =
    // 25,796 cm) passes 29,7 - (3 + 1); note 35 goes on at row 2 of the
    // second page, as every line after a page break does.
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 9}, {"Moneda", 2}});
    for (int n = 1; n <= 40; ++n) {
        empresa->insertar("Cabecera Albaranes de Venta",
                          {{"Numero", 1000 + n}, {"Fecha", QDateTime(QDate(2024, 2, 1), QTime())}, {"Moneda", 2}});
        empresa->insertar("Lineas Facturas de Venta",
                          {{"Numero", 9}, {"Linea", n}, {"Articulo", QStringLiteral("ALBARAN%1").arg(1000 + n)}});
    }
    formatoAlbaranes(1, false, 0.5);
    EscritorPdfGrabado w;
    grabar(1, {"9"}, w);
    EXPECT_EQ(w.paginas, 2);
    EXPECT_EQ(w.en(1, 20, (9 + 33 * Fila10) * 10).toStdString(), "Albarán nº 1034 del 01-02-2024");
    EXPECT_EQ(w.en(1, 130, 272).toStdString(), "Continua en la siguiente pagina ....");
    EXPECT_EQ(w.en(2, 20, 10).toStdString(), "FACTURA");
    EXPECT_EQ(w.en(2, 20, (9 + Fila10) * 10).toStdString(), "Albarán nº 1035 del 01-02-2024");
    EXPECT_EQ(w.en(2, 20, (9 + 6 * Fila10) * 10).toStdString(), "Albarán nº 1040 del 01-02-2024");
}

struct CasoLado {
    const char* nombre;
    const char* clase;      // the invoice's kind
    const char* articulo;   // its line's article
    const char* esperado;   // the texts drawn
};

class LadoAlbaranPdf : public PdfPrueba, public ::testing::WithParamInterface<CasoLado> {};

TEST_P(LadoAlbaranPdf, TablasDelAlbaranPorElTipoDeDocumento)
{
    const CasoLado& c = GetParam();
    empresa->insertar("Cabecera Albaranes de Venta",
                      {{"Numero", 50}, {"Fecha", QDateTime(QDate(2024, 5, 1), QTime())}, {"Moneda", 2}});
    empresa->insertar("Cabecera Albaranes de Compra",
                      {{"Numero", 50}, {"Fecha", QDateTime(QDate(2024, 5, 2), QTime())}, {"Moneda", 2}});
    const QString clase = QString::fromUtf8(c.clase);
    empresa->insertar("Cabecera " + clase, {{"Numero", 1}, {"Moneda", 2}});
    empresa->insertar("Lineas " + clase, {{"Numero", 1}, {"Linea", 1}, {"Articulo", QString::fromUtf8(c.articulo)},
                                          {"Descripcion", "Linea propia"}});
    formato(1, clase);
    elemento(1, "Detalle", "Descripcion", 2, 0);
    EscritorPdfGrabado w;
    grabar(1, {"1"}, w);
    EXPECT_EQ(w.todos().join('|'), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LadoAlbaranPdf,
    ::testing::Values(CasoLado{"Venta", FV, "ALBARAN50", "Albarán nº 50 del 01-05-2024"},
                      CasoLado{"Compra", FC, "Albaran50", "Albarán nº 50 del 02-05-2024"},
                      CasoLado{"PedidoDeClienteLeeLasDeCompra", "Pedidos de Clientes", "ALBARAN50",
                               "Albarán nº 50 del 02-05-2024"},
                      CasoLado{"MinusculasEsUnaLineaPropia", FV, "albaran50", "Linea propia"},
                      CasoLado{"AlbaranQueNoExisteNoImprimeNada", FV, "ALBARAN999", ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

} // namespace
