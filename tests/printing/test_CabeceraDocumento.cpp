#include "ApoyoImpresion.h"
#include "apoyo/EmpresaPrueba.h"
#include "apoyo/Entorno.h"
#include "apoyo/ImprimirQt.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/print/Superficie.h"
#include "printing/CabeceraDocumento.h"
#include "printing/CamposCabecera.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>

using namespace pruebas;

namespace {

const QString Empleado25 = "Maria Jose Fernandez Ruiz";
const QString Cliente27 = "Peluqueria Los Almendros SL";

class ConCabecera : public ConAjustesImpresora {
protected:
    void SetUp() override
    {
        ConAjustesImpresora::SetUp();
        empresa = std::make_unique<EmpresaPrueba>();
        empresa->datosEmpresa({{"Codigo Postal", 8001}, {"Actividad", "Peluqueria"}, {"Pais", "España"}});
        empresa->insertar("Zonas", {{"Codigo", 3}, {"Nombre", "Norte"}});
        empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", Cliente27}, {"Codigo Postal", 8001},
                                       {"Zona", 3}, {"NIF", "12345678Z"}});
        empresa->insertar("Clientes", {{"Codigo", 8}, {"Razon Social", "Ana"}, {"Zona", 9}});
        empresa->insertar("Proveedores", {{"Codigo", 5}, {"Razon Social", "Distribuciones Capilares SA"},
                                          {"Codigo Postal", 48001}});
        empresa->insertar("Empleados", {{"Codigo", 2}, {"Nombre", Empleado25}});
        empresa->insertar("Representantes", {{"Codigo", 4}, {"Nombre", "Representante Comercial A"}});
        empresa->insertar("Formas de Pago", {{"Codigo", 1}, {"Nombre", "Contado"}});
        empresa->insertar("Cajas", {{"Codigo", 1}, {"Nombre", "Caja Principal"}});
        empresa->insertar("Cabecera Facturas de Venta",
                          {{"Numero", 2400015}, {"Fecha", QDateTime(QDate(2024, 3, 5), QTime())}, {"Cliente", 7},
                           {"Representante", 4}, {"Forma de Pago", 1}, {"Codigo Postal", 8001},
                           {"Tipo Portes", "P"}, {"Observaciones", "abc def ghi"}, {"Moneda", 2}});
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 2400016}, {"Cliente", 99}});
        empresa->insertar("Cabecera Albaranes de Compra", {{"Numero", 2400123}, {"Proveedor", 5}});
        empresa->insertar("Cabecera Tickets de Venta",
                          {{"Numero", 2400020}, {"Fecha", QDateTime(QDate(2024, 3, 5), QTime())}, {"Cliente", 8},
                           {"Caja", 1}, {"Empleado", 2}, {"Hora", QDateTime(QDate(1899, 12, 30), QTime(10, 31, 5))}});
        brv::PaginaActual = 1;
    }
    void TearDown() override
    {
        empresa.reset();
        ConAjustesImpresora::TearDown();
    }
    QString texto(const QString& fichero, qint32 numero, bool ticket, const QString& campo)
    {
        return brv::TextoCampoCabecera(brv::AbrirRegistrosCabecera(fichero, ticket, numero), campo).texto;
    }
    void formato(int codigo, const QString& fichero, bool ticket)
    {
        empresa->insertar("Formatos Impresion Documentos",
                          {{"Codigo", codigo}, {"Descripcion", fichero}, {"Fichero", fichero}, {"Ticket", ticket}});
    }
    void elemento(int codigo, int linea, const QString& campo, double h, double v, const QVariantMap& mas = {})
    {
        QVariantMap fila = {{"Codigo", codigo}, {"Ubicacion", "Cabecera"}, {"Linea", linea}, {"Campo", campo},
                            {"Horizontal", h}, {"Vertical", v}, {"Fuente", "DejaVu Sans"}, {"Tamaño", 10},
                            {"Color", "Negro"}, {"Alineacion", "Izquierda"}};
        for (auto it = mas.cbegin(); it != mas.cend(); ++it)
            fila[it.key()] = it.value();
        empresa->insertar("Campos Impresion Documentos", fila);
    }
    std::unique_ptr<EmpresaPrueba> empresa;
};

struct CasoCampo {
    const char* nombre;
    const char* fichero;
    qint32 numero;
    bool ticket;
    const char* campo;
    QString esperado;
};

class CamposCabecera : public ConCabecera, public ::testing::WithParamInterface<CasoCampo> {};

TEST_P(CamposCabecera, TextoDelCampo)
{
    const CasoCampo& c = GetParam();
    EXPECT_EQ(texto(c.fichero, c.numero, c.ticket, QString::fromUtf8(c.campo)), c.esperado);
}

const char* FV = "Facturas de Venta";
const char* AC = "Albaranes de Compra";
const char* TV = "Tickets de Venta";

INSTANTIATE_TEST_SUITE_P(
    Catalogo, CamposCabecera,
    ::testing::Values(
        CasoCampo{"NombreEmpresa", FV, 2400015, false, "Nombre Empresa", "Salon Centro"},
        CasoCampo{"ActividadEmpresa", FV, 2400015, false, "Actividad Empresa", "Peluqueria"},
        CasoCampo{"CodigoPostalEmpresaCincoCifras", FV, 2400015, false, "Codigo Postal Empresa", "08001"},
        CasoCampo{"EmpresaSinCabecera", FV, 999, false, "Pais Empresa", "España"},
        CasoCampo{"RazonSocialClienteEnteraEnPagina", FV, 2400015, false, "Razon Social Cliente", Cliente27},
        CasoCampo{"RazonSocialClienteCortadaEnTicket", FV, 2400015, true, "Razon Social Cliente", Cliente27.left(20)},
        CasoCampo{"CodigoPostalCliente", FV, 2400015, false, "Codigo Postal Cliente", "08001"},
        CasoCampo{"ZonaCliente", FV, 2400015, false, "Zona Cliente", "3 - Norte"},
        CasoCampo{"NifCliente", FV, 2400015, false, "NIF Cliente", "12345678Z"},
        CasoCampo{"ProveedorEnVentaVacio", FV, 2400015, false, "Razon Social Proveedor", ""},
        CasoCampo{"ClienteQueNoExiste", FV, 2400016, false, "Razon Social Cliente", ""},
        CasoCampo{"CodigoPostalDeClienteQueNoExiste", FV, 2400016, false, "Codigo Postal Cliente", "00000"},
        CasoCampo{"RepresentanteNuncaSeCorta", FV, 2400015, true, "Nombre Representante", "Representante Comercial A"},
        CasoCampo{"FormaDePago", FV, 2400015, false, "Nombre Forma de Pago", "Contado"},
        CasoCampo{"FacturaSinEmitirEsBorrador", FV, 2400015, false, "Numero", "Borrador"},
        CasoCampo{"NumeroTresCifras", FV, 2400015, false, "Numero (3 digitos)", "015"},
        CasoCampo{"PortesPagados", FV, 2400015, false, "Tipo Portes", "PAGADOS"},
        CasoCampo{"PortesDebidos", FV, 2400016, false, "Tipo Portes", "DEBIDOS"},
        CasoCampo{"CodigoPostalDelDocumento", FV, 2400015, false, "Codigo Postal", "08001"},
        CasoCampo{"NumeroPagina", FV, 2400015, false, "Numero Pagina", "1"},
        CasoCampo{"CampoPropioDeLaCabecera", FV, 2400015, false, "Observaciones", "abc def ghi"},
        CasoCampo{"NombreQueNoExiste", FV, 2400015, false, "Campo Inventado", ""},
        CasoCampo{"MayusculasDistintasNoEsElNombre", FV, 2400015, false, "nombre empresa", ""},
        CasoCampo{"ImporteParteSoloEnPartes", FV, 2400015, false, "Importe Parte", ""},
        CasoCampo{"SinCabeceraNoHayNumero", FV, 999, false, "Numero", ""},
        CasoCampo{"SinCabeceraNoHayPagina", FV, 999, false, "Numero Pagina", ""},
        CasoCampo{"SinCabeceraNoHayCliente", FV, 999, false, "Razon Social Cliente", ""},
        CasoCampo{"ProveedorEnCompra", AC, 2400123, false, "Razon Social Proveedor", "Distribuciones Capilares SA"},
        CasoCampo{"CodigoPostalProveedor", AC, 2400123, false, "Codigo Postal Proveedor", "48001"},
        CasoCampo{"ClienteEnCompraVacio", AC, 2400123, false, "Codigo Postal Cliente", ""},
        CasoCampo{"NumeroDeAlbaran", AC, 2400123, false, "Numero", "24/00123"},
        CasoCampo{"AlbaranTresCifras", AC, 2400123, false, "Numero (3 digitos)", "123"},
        CasoCampo{"NombreCaja", TV, 2400020, true, "Nombre Caja", "Caja Principal"},
        CasoCampo{"CajaEnFacturaVacia", FV, 2400015, false, "Nombre Caja", ""},
        CasoCampo{"EmpleadoEnteroEnPagina", TV, 2400020, false, "Nombre Empleado", Empleado25},
        CasoCampo{"EmpleadoCortadoEnTicket", TV, 2400020, true, "Nombre Empleado", Empleado25.left(20)},
        CasoCampo{"Hora", TV, 2400020, true, "Hora", "10:31:05"},
        CasoCampo{"TicketSinPortes", TV, 2400020, true, "Tipo Portes", ""},
        CasoCampo{"ZonaQueNoExiste", TV, 2400020, true, "Zona Cliente", QString::fromUtf8("9 -  ¡¡ NO EXISTE !! ")},
        CasoCampo{"TicketSinEmitirEsBorrador", TV, 2400020, true, "Numero", "Borrador"}),
    [](const auto& info) { return std::string(info.param.nombre); });

class NumeroLegal : public ConCabecera {
protected:
    void SetUp() override
    {
        ConCabecera::SetUp();
        // The legal series and number are in every company; the TicketBAI
        // number comes with the TicketBAI tables.
        for (const char* t : {"Cabecera Facturas de Venta", "Cabecera Tickets de Venta"}) {
            const QString tabla = QString::fromUtf8(t);
            empresa->bd().Execute("ALTER TABLE [" + tabla + "] ADD COLUMN [NumFacturaTBAI] long");
        }
    }
};

TEST_F(NumeroLegal, SerieYNumeroOBorrador)
{
    EXPECT_EQ(texto(FV, 2400015, false, "Numero"), "Borrador");
    empresa->bd().Execute("UPDATE [Cabecera Facturas de Venta] SET [SerieE]='F24', [NumeroE]=7 WHERE [Numero]=2400015");
    EXPECT_EQ(texto(FV, 2400015, false, "Numero"), "F24 - 7");
    EXPECT_EQ(texto(FV, 2400015, true, "Numero"), "F24 - 7");
}

// Una factura rectificativa se conoce por su número propio hasta que se
// emite (con TicketBAI, como borrador: sin su registro no se entrega), y
// después por su serie y número legal.
TEST_F(NumeroLegal, UnaRectificativaEmitidaSeNombraPorSuNumeroLegal)
{
    const QString fr = QStringLiteral("Facturas Rectificativas de Venta");
    empresa->insertar("Cabecera " + fr, {{"Numero", 2400017}, {"Cliente", 7}});
    EXPECT_EQ(texto(fr, 2400017, false, "Numero"), "24/00017");
    brv::GuardarConfiguracion("tBai", "Activar", "1");
    EXPECT_EQ(texto(fr, 2400017, false, "Numero"), "Borrador");
    empresa->bd().Execute("UPDATE [Cabecera " + fr + "] SET [SerieE]='R24', [NumeroE]=3 WHERE [Numero]=2400017");
    EXPECT_EQ(texto(fr, 2400017, false, "Numero"), "R24 - 3");
    brv::GuardarConfiguracion("tBai", "Activar", "0");
    EXPECT_EQ(texto(fr, 2400017, false, "Numero"), "R24 - 3");
}

TEST_F(NumeroLegal, NumeroTicketBaiSoloConTicketBaiActivado)
{
    empresa->bd().Execute("UPDATE [Cabecera Tickets de Venta] SET [NumFacturaTBAI]=1234 WHERE [Numero]=2400020");
    const std::pair<const char*, const char*> casos[] = {{"1", "1234"}, {"0", "Borrador"}, {"", "Borrador"},
                                                         {"Si", "Borrador"}};
    for (const auto& [activar, esperado] : casos) {
        brv::GuardarConfiguracion("tBai", "Activar", activar);
        EXPECT_EQ(texto(TV, 2400020, true, "Numero"), esperado) << activar;
    }
}

class Importes : public ConCabecera {
protected:
    void SetUp() override
    {
        ConCabecera::SetUp();
        antes_ = brv::AjustesFormato();
        brv::NumDecimalesPesetas = 0;
        brv::NumDecimalesEuros = 2;
        brv::CambioMonedaSecundaria = 166.386;
        empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 1}, {"Importe", 16638.6}, {"Moneda", 1}});
        empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 2}, {"Importe", 100}, {"Moneda", 2}});
    }
    void TearDown() override
    {
        brv::AjustesFormato() = antes_;
        ConCabecera::TearDown();
    }

private:
    brv::AjustesFormatoEmpresa antes_;
};

TEST_F(Importes, ImporteEnSuMonedaYEnLaOtra)
{
    const QString recibos = "Recibos de Clientes";
    brv::MonedaPrincipal = 1;
    EXPECT_EQ(texto(recibos, 1, false, "Importe"), "16.639");
    EXPECT_EQ(texto(recibos, 1, false, "Importe en Euros"), "100,00");
    brv::MonedaPrincipal = 2;
    EXPECT_EQ(texto(recibos, 2, false, "Importe"), "100,00");
    EXPECT_EQ(texto(recibos, 2, false, "Importe en Euros"), "16.639");
    EXPECT_EQ(texto(recibos, 2, false, "Importe en Letra"), "#CIEN EUROS#");
}

TEST_F(ConCabecera, TablaDelFormatoComprobada)
{
    EXPECT_EQ(brv::TablaCabeceraFormato("Tickets de Venta"), QString("Cabecera Tickets de Venta"));
    EXPECT_EQ(brv::TablaCabeceraFormato("Recibos de Clientes"), QString("Recibos de Clientes"));
    EXPECT_EQ(brv::TablaCabeceraFormato("Tabla Inventada"), std::nullopt);
    EXPECT_EQ(brv::TablaCabeceraFormato("Clientes]; DROP TABLE [Clientes"), std::nullopt);
    EXPECT_EQ(brv::TablaCabeceraFormato("tickets de venta"), std::nullopt);
}

TEST(PartirTextoMemo, SiempreTermina)
{
    EXPECT_EQ(brv::PartirTextoMemo("abc def ghi", 8), QStringList({"abc def ", "ghi"}));
    EXPECT_EQ(brv::PartirTextoMemo("abcdefgh", 8), QStringList({"abcdefgh"}));
    EXPECT_EQ(brv::PartirTextoMemo("abcdefghijk xy", 4), QStringList({"abcd", "efgh", "ijk ", "xy"}));
    EXPECT_EQ(brv::PartirTextoMemo("ab c", 0), QStringList({"a", "b", " ", "c"}));
    EXPECT_EQ(brv::PartirTextoMemo("ab", -3), QStringList({"a", "b"}));
    EXPECT_EQ(brv::PartirTextoMemo("", 70), QStringList({""}));
}

TEST(PartirDescripcion, AtTheColumnsWidthAndItsCharacters)
{
    // A character 0,2 cm wide, a capital 0,3 cm.
    const auto medir = [](const QString& t) {
        double w = 0;
        for (const QChar c : t)
            w += c.isUpper() ? 0.3 : 0.2;
        return w;
    };
    const double sinLimite = std::numeric_limits<double>::infinity();
    const struct {
        const char* texto;
        int caracteres;
        double ancho;
        QStringList filas;
    } casos[] = {
        // Nothing bounds the width: the characters alone, as PartirTextoMemo.
        {"abc def ghi", 8, sinLimite, {"abc def ", "ghi"}},
        // 1,65 cm take 8 small letters: "abc def " is 1,6.
        {"abc def ghi", 70, 1.65, {"abc def ", "ghi"}},
        // Capitals are wider: "ABC " is 1,1, "ABC DEF" 2,0.
        {"ABC DEF GHI", 70, 1.6, {"ABC ", "DEF ", "GHI"}},
        // A word wider than the column is cut where it stops fitting.
        {"abcdefghijkl", 70, 1.05, {"abcde", "fghij", "kl"}},
        // The narrower of the two bounds wins.
        {"abc def ghi", 4, 10, {"abc ", "def ", "ghi"}},
        // Never less than a character a row, however narrow the column.
        {"ab", 70, 0, {"a", "b"}},
        {"", 70, 1, {""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(brv::PartirDescripcion(QString::fromUtf8(c.texto), c.caracteres, c.ancho, medir), c.filas);
    }
}

TEST(AnchoColumnaDescripcion, ToTheNearestValueOfItsRowOnItsRight)
{
    // A description at 1 cm on a row 0,5 cm high.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* caso;
        std::vector<brv::ValorEnFila> otros;
        double pagina;
        double ancho;
    } casos[] = {
        {"the nearest start wins", {{0, 9}, {0, 7}, {0, 12}}, 21, 7 - 1 - 0.15},
        {"a value on another row is no bound", {{1, 5}, {0, 9}}, 21, 9 - 1 - 0.15},
        {"nor one starting left of it", {{0, 0.5}}, 21, 21 - 1 - 0.15},
        {"the page's edge when nothing else", {}, 20, 20 - 1 - 0.15},
        {"no page width: nothing bounds it", {}, 0, inf},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_DOUBLE_EQ(brv::AnchoColumnaDescripcion(1, 0, 0.5, c.otros, c.pagina), c.ancho);
    }
}

// The header on a ticket printer written to a device file.
class CabeceraEnTicket : public ConCabecera {
protected:
    void SetUp() override
    {
        ConCabecera::SetUp();
        tpv("TicketPuerto", "LPT1");
        puerto("LPT1", carpeta.ruta("lp0"));
        tpv("RetardoPuertoImpresion", "0");
        tpv("TicketInicioDatos", "27,64");
        tpv("TicketActivaGrande", "29,33,17");
        tpv("TicketQuitaGrande", "29,33,0");
        formato(2, TV, true);
        elemento(2, 1, "Nombre Empresa", 1, 1, {{"Tamaño", 12}});
        elemento(2, 2, "Texto Fijo", 1, 2, {{"Texto", "Ticket:"}});
        elemento(2, 3, "Numero", 20, 2, {{"Alineacion", "Derecha"}});
        elemento(2, 4, "Nombre Empleado", 1, 3);
    }
    QByteArray impreso()
    {
        QFile f(carpeta.ruta("lp0"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    CarpetaTemporal carpeta;
};

TEST_F(CabeceraEnTicket, FilasConSusCodigos)
{
    const int abiertos = dao::Database::OpenRecordsets();
    const brv::ResultadoImpresion r = brv::ImprimirCabeceraDocumento(2, 2400020, false, false);
    EXPECT_TRUE(r.correcta()) << r.error.toStdString();
    EXPECT_EQ(dao::Database::OpenRecordsets(), abiertos);
    EXPECT_EQ(impreso(), QByteArray("\x1d\x21\x11Salon Centro\x1d\x21\x00\r\n", 20) + "Ticket:     Borrador\r\n"
                             + "Maria Jose Fernandez\r\n");
}

TEST_F(CabeceraEnTicket, CabeceraReducida)
{
    EXPECT_TRUE(brv::ImprimirCabeceraDocumento(2, 2400020, false, true).correcta());
    EXPECT_EQ(impreso(), QByteArray("\r\nNumero: 2400020  Fecha: 05-03-2024\r\n\r\n"));
}

TEST_F(CabeceraEnTicket, FormatoQueNoExisteNoImprimeYLoDice)
{
    const brv::ResultadoImpresion r = brv::ImprimirCabeceraDocumento(77, 2400020, false, false);
    EXPECT_FALSE(r.correcta());
    EXPECT_EQ(r.error, QStringLiteral("No existe el formato de impresión 77. Los formatos se hacen en Utilidades > "
                                      "Formatos de Impresión de Documentos."));
    EXPECT_FALSE(QFile::exists(carpeta.ruta("lp0")));
}

TEST_F(CabeceraEnTicket, SinElementosNoSeEscribeNada)
{
    formato(3, TV, true);
    EXPECT_TRUE(brv::ImprimirCabeceraDocumento(3, 2400020, false, false).correcta());
    EXPECT_FALSE(QFile::exists(carpeta.ruta("lp0")));
}

TEST_F(CabeceraEnTicket, OtraCabeceraDuranteLaPrimeraSeRechaza)
{
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    QByteArray trabajo;
    brv::ResultadoImpresion interior;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) {
        auto s = std::make_unique<SalidaMemoria>(&trabajo);
        s->alEscribir = [&] { interior = brv::ImprimirCabeceraDocumento(2, 2400020, false, true); };
        return s;
    });
    EXPECT_TRUE(brv::ImprimirCabeceraDocumento(2, 2400020, false, false).correcta());
    EXPECT_FALSE(interior.correcta());
    EXPECT_EQ(trabajo, QByteArray("\x1b\x40\x1d\x21\x11Salon Centro\x1d\x21\x00\n\r", 22)
                           + "Ticket:     Borrador\n\rMaria Jose Fernandez\n\r");
}

TEST_F(CabeceraEnTicket, LaSegundaImpresoraUsaSusClaves)
{
    CarpetaTemporal otra;
    tpv("PuertoTicket2", "LPT2");
    puerto("LPT2", otra.ruta("lp1"));
    EXPECT_TRUE(brv::ImprimirCabeceraDocumento(2, 2400020, true, false).correcta());
    QFile f(otra.ruta("lp1"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Salon Centro\r\nTicket:     Borrador\r\nMaria Jose Fernandez\r\n"));
    EXPECT_FALSE(QFile::exists(carpeta.ruta("lp0")));
}

// The PDF page has a margin of 0.5 cm: a position x on the printer is x + 0.5 on the page.
constexpr double Margen = 0.5;
constexpr double Tolerancia = 0.12;

// The header drawn on a page and read back from the PDF.
class CabeceraEnPagina : public ConCabecera {
protected:
    struct Palabra {
        QString texto;
        QRectF caja; // centimetres from the page's top left corner
    };
    std::vector<Palabra> imprimir(int codigoFormato, qint32 numero)
    {
        const QString ruta = carpeta.ruta("cabecera.pdf");
        auto pdf = brv::SuperficieImpresion::EnPdf(ruta);
        const brv::ResultadoImpresion r = brv::ImprimirCabeceraDocumento(codigoFormato, numero, false, false, pdf.get());
        EXPECT_TRUE(r.correcta()) << r.error.toStdString();
        EXPECT_TRUE(pdf->terminarDocumento());
        QProcess p;
        p.start("pdftotext", {"-bbox", ruta, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression re(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
        constexpr double cm = 72 / 2.54;
        std::vector<Palabra> palabras;
        for (auto it = re.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            palabras.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() / cm, m.captured(2).toDouble() / cm),
                                                      QPointF(m.captured(3).toDouble() / cm, m.captured(4).toDouble() / cm))});
        }
        return palabras;
    }
    // The page as a picture at 150 dots per inch.
    QImage pagina()
    {
        QProcess p;
        p.start("pdftoppm", {"-aa", "no", "-aaVector", "no", "-r", "150", "-png", "-singlefile", carpeta.ruta("cabecera.pdf"), carpeta.ruta("pagina")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QImage(carpeta.ruta("pagina.png"));
    }
    // The colour of the page at (x, y) centimetres of the printer, the
    // most coloured dot within a small square around it.
    static QColor colorEn(const QImage& imagen, double x, double y)
    {
        constexpr double puntosPorCm = 150 / 2.54;
        const int cx = int((x + Margen) * puntosPorCm);
        const int cy = int((y + Margen) * puntosPorCm);
        QColor mejor = Qt::white;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor c = imagen.pixelColor(cx + dx, cy + dy);
                if (c.lightness() < mejor.lightness())
                    mejor = c;
            }
        return mejor;
    }
    static QRectF caja(const std::vector<Palabra>& palabras, const QString& texto)
    {
        for (const Palabra& p : palabras)
            if (p.texto == texto)
                return p.caja;
        ADD_FAILURE() << "falta " << texto.toStdString();
        return {};
    }
    CarpetaTemporal carpeta;
};


TEST_F(CabeceraEnPagina, TextosEnSuSitio)
{
    formato(1, FV, false);
    elemento(1, 1, "Texto Fijo", 2, 3, {{"Texto", "FACTURA"}, {"Tamaño", 12}, {"Negrita", true}});
    elemento(1, 2, "Nombre Empresa", 15, 3, {{"Alineacion", "Derecha"}});
    elemento(1, 3, "Línea", 2, 5, {{"FinHorizontal", 19}, {"FinVertical", 5}, {"Color", "Azul"}});
    elemento(1, 4, "Cuadro Sombreado", 2, 8, {{"FinHorizontal", 4}, {"FinVertical", 9}, {"Color", "Gris"}});
    elemento(1, 5, "Razon Social Cliente", 2, 10);
    const auto palabras = imprimir(1, 2400015);

    const QRectF factura = caja(palabras, "FACTURA");
    EXPECT_NEAR(factura.left(), 2 + Margen, Tolerancia);
    EXPECT_GT(factura.top(), 3 + Margen - Tolerancia);
    EXPECT_LT(factura.top(), 3 + Margen + 0.5);

    // Right-aligned: it starts 1.1 times its own width left of 15 cm.
    const double inicio = caja(palabras, "Salon").left();
    const double fin = caja(palabras, "Centro").right();
    EXPECT_NEAR(inicio + 1.1 * (fin - inicio), 15 + Margen, Tolerancia);
    EXPECT_LT(fin, 15 + Margen);

    EXPECT_NEAR(caja(palabras, "Peluqueria").left(), 2 + Margen, Tolerancia);
    EXPECT_NEAR(caja(palabras, "Los").top(), caja(palabras, "Peluqueria").top(), 0.01);
}

TEST_F(CabeceraEnPagina, MemoPartidoEnLineas)
{
    brv::GuardarConfiguracion("Opciones", "ImprimirCaracteresLinea", "8");
    formato(1, FV, false);
    elemento(1, 1, "Observaciones", 2, 6);
    elemento(1, 2, "Campo Inventado", 2, 12);
    const auto palabras = imprimir(1, 2400015);
    const QRectF abc = caja(palabras, "abc");
    const QRectF def = caja(palabras, "def");
    const QRectF ghi = caja(palabras, "ghi");
    EXPECT_NEAR(def.top(), abc.top(), 0.01);
    EXPECT_NEAR(ghi.left(), 2 + Margen, Tolerancia);
    // One line pitch lower: 10 points x 28 / 567 cm.
    EXPECT_NEAR(ghi.top() - abc.top(), 10 * 28.0 / 567.0, 0.02);
    EXPECT_EQ(palabras.size(), 3u);
}

TEST_F(CabeceraEnPagina, SinCabeceraSeImprimenLosTextosFijosYLaEmpresa)
{
    formato(4, "Clientes]; DROP TABLE [Clientes", false);
    elemento(4, 1, "Texto Fijo", 2, 3, {{"Texto", "RECIBO"}});
    elemento(4, 2, "Poblacion Empresa", 2, 4);
    elemento(4, 3, "Pais Empresa", 2, 5);
    elemento(4, 4, "Numero", 2, 6);
    const auto palabras = imprimir(4, 1);
    ASSERT_EQ(palabras.size(), 2u);
    EXPECT_EQ(palabras[0].texto, "RECIBO");
    EXPECT_EQ(palabras[1].texto, "España");
    EXPECT_TRUE(empresa->bd().existeTabla("Clientes"));
}

TEST_F(CabeceraEnPagina, LineasYCuadrosEnSuColor)
{
    formato(1, FV, false);
    elemento(1, 1, "Línea", 2, 5, {{"FinHorizontal", 19}, {"FinVertical", 5}, {"Color", "Azul Claro"}});
    elemento(1, 2, "Cuadro Sombreado", 2, 8, {{"FinHorizontal", 4}, {"FinVertical", 9}, {"Color", "Gris"}});
    elemento(1, 3, "Cuadro", 6, 8, {{"FinHorizontal", 9}, {"FinVertical", 10}, {"Color", "Rojo claro"}});
    imprimir(1, 2400015);
    const QImage p = pagina();
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(colorEn(p, 10, 5).blue(), 255);
    EXPECT_LT(colorEn(p, 10, 5).red(), 100);
    EXPECT_EQ(colorEn(p, 10, 6), QColor(Qt::white));
    EXPECT_NEAR(colorEn(p, 3, 8.5).red(), 128, 8);
    EXPECT_NEAR(colorEn(p, 3, 8.5).blue(), 128, 8);
    // The outline is drawn, its inside is not.
    EXPECT_EQ(colorEn(p, 7.5, 8).red(), 255);
    EXPECT_LT(colorEn(p, 7.5, 8).green(), 100);
    EXPECT_EQ(colorEn(p, 7.5, 9), QColor(Qt::white));
}

TEST_F(CabeceraEnPagina, LaImagenDelFormatoSoloVaALaImpresoraDePagina)
{
    QImage roja(40, 40, QImage::Format_RGB32);
    roja.fill(Qt::red);
    roja.setDotsPerMeterX(3780); // 96 dots per inch: 40 dots are 1.06 cm
    roja.setDotsPerMeterY(3780);
    const QString logo = carpeta.ruta("logo.png");
    ASSERT_TRUE(roja.save(logo));
    // A name without its folder is the data folder's file, whatever folder
    // the program runs in.
    ASSERT_TRUE(QDir().mkpath(brv::RutaEnDatos("Logos")));
    ASSERT_TRUE(roja.save(brv::RutaEnDatos("Logos/roja.png")));
    ASSERT_FALSE(QFile::exists("Logos/roja.png"));
    formato(1, FV, false);
    for (const QString& nombre : {logo, QStringLiteral("Logos/roja.png")}) {
        SCOPED_TRACE(nombre.toStdString());
        // A page with nothing drawn writes no file: none of the last one is read again.
        QFile::remove(carpeta.ruta("cabecera.pdf"));
        QFile::remove(carpeta.ruta("pagina.png"));
        empresa->bd().Execute("UPDATE [Formatos Impresion Documentos] SET [Archivo Imagen]=?, [Horizontal Imagen]=3, "
                              "[Vertical Imagen]=2 WHERE [Codigo]=1",
                              {nombre});
        imprimir(1, 2400015);
        const QImage p = pagina();
        EXPECT_GE(colorEn(p, 3.5, 2.5).red(), 250);
        EXPECT_LE(colorEn(p, 3.5, 2.5).green(), 5);
        EXPECT_EQ(colorEn(p, 5, 2.5), QColor(Qt::white));
    }

    // A ticket format that goes to a port draws no picture, and with no
    // elements sends nothing.
    tpv("TicketPuerto", "LPT1");
    puerto("LPT1", carpeta.ruta("lp0"));
    formato(2, TV, true);
    empresa->bd().Execute("UPDATE [Formatos Impresion Documentos] SET [Archivo Imagen]=? WHERE [Codigo]=2", {logo});
    auto otra = brv::SuperficieImpresion::EnPdf(carpeta.ruta("otra.pdf"));
    EXPECT_TRUE(brv::ImprimirCabeceraDocumento(2, 2400020, false, false, otra.get()).correcta());
    EXPECT_FALSE(otra->documentoAbierto());
    EXPECT_FALSE(QFile::exists(carpeta.ruta("lp0")));
}

} // namespace
