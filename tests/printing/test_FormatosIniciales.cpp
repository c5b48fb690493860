// The A4 formats a new company starts with, one for every sales document
// kind, printed and read back with pdftotext: the salon, the customer, the
// series and number, the date, each line with its description, quantity,
// price, discount and amount, the way from the lines to the net, each rate's
// base, VAT and surcharge, and the total; a description of 60 capitals on
// its own row, never over the quantity; and a saved format whose columns are
// narrower wrapping the description at its column's width.

#include "ApoyoImpresion.h"
#include "apoyo/Entorno.h"

#include "core/ModGlobales.h"
#include "platform/print/Impresoras.h"
#include "printing/CanalTicket.h"
#include "printing/DocumentoHtml.h"
#include "printing/DocumentoPdf.h"
#include "printing/ImprimirDocumento.h"
#include "schema/ClasesDocumento.h"
#include "schema/DatosIniciales.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <tuple>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// A word of a PDF page as pdftotext -bbox places it, in points.
struct Palabra {
    QString texto;
    double xMin, yMin, xMax;
};

std::vector<Palabra> Palabras(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression palabra(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<Palabra> r;
    for (auto it = palabra.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString t = m.captured(4);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.push_back({t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return r;
}

// The page's text a row at a time, each row's words in order and single-spaced.
QStringList Filas(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    QStringList r;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            r << l.simplified();
    return r;
}

// 60 capitals.
const QString kSesenta = QStringLiteral("MECHAS BALAYAGE CON TRATAMIENTO DE KERATINA Y CORTE DE PUNTA");

class FormatosIniciales : public pruebas::ConEmpresaImpresion {
protected:
    void SetUp() override
    {
        ConEmpresaImpresion::SetUp();
        ASSERT_EQ(kSesenta.size(), 60);
        empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Nombre]='Peluquería Ane', "
                                             "[Codigo Postal]=48005, [Poblacion]='Bilbao'"));
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 7},
                                                       {"Razon Social", "Lola Pérez García"},
                                                       {"NIF", "12345678Z"},
                                                       {"Domicilio", "Kale Nagusia 3"},
                                                       {"Codigo Postal", 20001},
                                                       {"Poblacion", "Donostia"},
                                                       {"Provincia", "Gipuzkoa"}});
        esquema::AnadirDatosIniciales(empresa->bd());
    }
    // The format the new company has for the kind.
    qint32 formatoDe(const QString& clase)
    {
        dao::Recordset f = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [Codigo] FROM [Formatos Impresion Documentos] WHERE [Fichero]=? AND [Ticket]=False"),
            {clase}, dao::dbOpenSnapshot);
        const qint32 codigo = f.Eof() ? 0 : f.value(0).toInt();
        f.Close();
        return codigo;
    }
    // Document 2400007 of the kind, worked by hand: 2 × 22,54 at 21 % (its
    // description 60 capitals) and 43,00 less 10 % at 10 %, 2 % prompt
    // payment. Gross 88,08, line discounts 4,30, prompt payment 1,68, net
    // 82,10; bases 44,17 and 37,93, VAT 9,28 and 3,79; total 95,17.
    void documento(const QString& clase)
    {
        QVariantMap cabecera = {{"Numero", 2400007}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
                                {"Moneda", 2},       {"Cliente", 7},
                                {"Descuento PP", 2}};
        if (clase == QLatin1String("Facturas de Venta")) {
            cabecera.insert(QStringLiteral("SerieE"), QStringLiteral("F24"));
            cabecera.insert(QStringLiteral("NumeroE"), 7);
        }
        empresa->insertar(CabeceraDocumento(clase), cabecera);
        empresa->insertar(LineaDocumento(clase), {{"Numero", 2400007}, {"Linea", 1}, {"Articulo", "MECHAS"},
                                                  {"Descripcion", kSesenta}, {"Cantidad", 2}, {"Precio", 22.54},
                                                  {"IVA", 21}});
        empresa->insertar(LineaDocumento(clase), {{"Numero", 2400007}, {"Linea", 2}, {"Articulo", "CURSO"},
                                                  {"Descripcion", "Curso de color"}, {"Cantidad", 1},
                                                  {"Precio", 43}, {"Descuento", 10}, {"IVA", 10}});
    }
    static void guardarCaptura(const QString& ruta, const QString& nombre)
    {
        if (!qEnvironmentVariable("BRV_CAPTURAS").isEmpty())
            QFile::copy(ruta, QDir(qEnvironmentVariable("BRV_CAPTURAS")).filePath(nombre));
    }
};

TEST_F(FormatosIniciales, EverySalesKindPrintsWhatAnInvoiceMustShow)
{
    const struct {
        const char* clase;
        const char* titulo;
        const char* numero;
    } casos[] = {
        {"Facturas de Venta", "FACTURA", "F24 - 7"},
        {"Albaranes de Venta", "ALBARÁN", "24/00007"},
        {"Facturas Rectificativas de Venta", "FACTURA RECTIFICATIVA", "24/00007"},
        {"Notas de Venta", "NOTA DE VENTA", "24/00007"},
        {"Presupuestos de Venta", "PRESUPUESTO", "24/00007"},
        {"Facturas ProForma", "FACTURA PROFORMA", "24/00007"},
        {"Pedidos de Clientes", "PEDIDO", "24/00007"},
    };
    brv::FijarConsultaImpresoras([] { return QStringList(); });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        const QString clase = QString::fromUtf8(c.clase);
        const qint32 formato = formatoDe(clase);
        ASSERT_NE(formato, 0) << "a new company has a format of every sales kind";
        documento(clase);
        // "Crear PDF" and the print of a computer without printers, both under "Impresiones".
        const ResultadoDocumentoPdf pdf = imprimirDocumentoPdf(formato, 2400007, {QStringLiteral("2400007")});
        ASSERT_TRUE(pdf.escrito()) << pdf.motivo.toStdString();
        EXPECT_TRUE(pdf.omitidos.isEmpty()) << pdf.omitidos.join('\n').toStdString();
        const EstadoImpresionDocumento pagina = ImprimirDocumento(formato, 2400007);
        ASSERT_TRUE(pagina.correcto()) << pagina.motivo.toStdString() << pagina.fallos.join('\n').toStdString();
        // The page "E-Mail" writes beside the PDF, whole, in the same folder.
        const ResultadoDocumentoHtml html = GenerarDocumentoHtml(formato, 2400007);
        ASSERT_TRUE(html.escrito()) << html.motivo.toStdString();
        EXPECT_TRUE(html.omitidos.isEmpty()) << html.omitidos.join('\n').toStdString();
        EXPECT_EQ(QFileInfo(html.ruta).absolutePath(), QFileInfo(pdf.ruta).absolutePath());
        QFile pagHtml(html.ruta);
        ASSERT_TRUE(pagHtml.open(QIODevice::ReadOnly));
        const QString textoHtml = QString::fromUtf8(pagHtml.readAll());
        for (const char* t : {"44,17", "9,28", "37,93", "3,79", "82,10", "95,17"})
            EXPECT_TRUE(textoHtml.contains(QString::fromLatin1(t))) << t;
        for (const QString& ruta : {pdf.ruta, pagina.fichero}) {
            SCOPED_TRACE(ruta.toStdString());
            EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(RutaEnImpresiones(QStringLiteral("x"))).absolutePath());
            const QStringList filas = Filas(ruta);
            const QString todo = filas.join(QLatin1Char('\n'));
            const QString esperados[] = {
                // The salon.
                QStringLiteral("Peluquería Ane"), QStringLiteral("Peluquería Centro S.L."), QStringLiteral("NIF: B12345678"),
                QStringLiteral("Calle Mayor 1"), QStringLiteral("48005 Bilbao"), QStringLiteral("Bizkaia"),
                // The document: its kind, series and number, date.
                QString::fromUtf8(c.titulo), QStringLiteral("Número: ") + QString::fromUtf8(c.numero),
                QStringLiteral("Fecha: 15-03-2024"),
                // The customer.
                QStringLiteral("Cliente: Lola Pérez García"), QStringLiteral("NIF: 12345678Z"),
                QStringLiteral("Domicilio: Kale Nagusia 3"), QStringLiteral("20001 Donostia"), QStringLiteral("Gipuzkoa"),
                // The lines: description, quantity, price, discount, amount.
                QStringLiteral("Descripción Cantidad Precio Dto. Importe"),
                kSesenta + QStringLiteral(" 2,00 22,54 45,08"),
                QStringLiteral("Curso de color 1,00 43,00 10,00 38,70"),
                // From the lines' 83,78 to the net, and each rate.
                QStringLiteral("Suma bruto 88,08"), QStringLiteral("Dtos. de línea 4,30"),
                QStringLiteral("Dto. pronto pago % 2,00 1,68"), QStringLiteral("Suma neto 82,10"),
                QStringLiteral("Base % IVA IVA % RE RE"), QStringLiteral("44,17 21 9,28"), QStringLiteral("37,93 10 3,79"),
                QStringLiteral("TOTAL"), QStringLiteral("95,17"),
            };
            for (const QString& e : esperados)
                EXPECT_TRUE(todo.contains(e)) << e.toStdString() << "\n" << todo.toStdString();
            // The 60 capitals end before the quantity begins.
            const std::vector<Palabra> palabras = Palabras(ruta);
            const auto busca = [&](const QString& t) {
                for (const Palabra& p : palabras)
                    if (p.texto == t)
                        return std::optional<Palabra>(p);
                return std::optional<Palabra>();
            };
            const std::optional<Palabra> ultima = busca(QStringLiteral("PUNTA"));
            const std::optional<Palabra> precio = busca(QStringLiteral("22,54"));
            ASSERT_TRUE(ultima && precio);
            EXPECT_NEAR(ultima->yMin, precio->yMin, 2) << "one row";
            std::optional<Palabra> cantidad;
            for (const Palabra& p : palabras)
                if (p.texto == QLatin1String("2,00") && std::abs(p.yMin - precio->yMin) < 2)
                    cantidad = p;
            ASSERT_TRUE(cantidad);
            EXPECT_LT(ultima->xMax, cantidad->xMin);
        }
        if (clase == QLatin1String("Facturas de Venta")) {
            guardarCaptura(pdf.ruta, QStringLiteral("factura-inicial.pdf"));
            guardarCaptura(pagina.fichero, QStringLiteral("factura-inicial-impresa.pdf"));
        }
        QFile::remove(pagina.fichero);
    }
    brv::FijarConsultaImpresoras({});
}

TEST_F(FormatosIniciales, ADescriptionWiderThanASavedFormatsColumnWrapsAtItsWidth)
{
    // The salon's own format with the quantity at 9 cm and the amount at
    // 12 cm: the 60 capitals would run over both; they wrap in the column
    // instead, each row ending before the quantity, and the next line
    // starts below the last row.
    empresa->insertar("Formatos Impresion Documentos", {{"Codigo", 40}, {"Descripcion", "Estrecho"},
                                                        {"Fichero", "Facturas de Venta"}, {"Ticket", false},
                                                        {"Ancho", 21}, {"Alto", 29.7}, {"Alto Cabecera", 3},
                                                        {"Alto Pie", 3}});
    int linea = 0;
    for (const auto& [campo, h, derecha] : {std::tuple{"Descripcion", 1.0, false}, std::tuple{"Cantidad", 9.0, true},
                                            std::tuple{"Importe", 12.0, true}})
        empresa->insertar("Campos Impresion Documentos",
                          {{"Codigo", 40}, {"Ubicacion", "Detalle"}, {"Linea", ++linea}, {"Campo", campo},
                           {"Horizontal", h}, {"Vertical", 0}, {"Fuente", "Arial"}, {"Tamaño", 10},
                           {"Color", "Negro"}, {"Alineacion", derecha ? "Derecha" : "Izquierda"}});
    documento(QStringLiteral("Facturas de Venta"));
    brv::FijarConsultaImpresoras([] { return QStringList(); });
    const ResultadoDocumentoPdf pdf = imprimirDocumentoPdf(40, 2400007, {QStringLiteral("2400007")});
    ASSERT_TRUE(pdf.escrito()) << pdf.motivo.toStdString();
    const EstadoImpresionDocumento pagina = ImprimirDocumento(40, 2400007);
    brv::FijarConsultaImpresoras({});
    ASSERT_TRUE(pagina.correcto()) << pagina.fallos.join('\n').toStdString();
    for (const QString& ruta : {pdf.ruta, pagina.fichero}) {
        SCOPED_TRACE(ruta.toStdString());
        const std::vector<Palabra> palabras = Palabras(ruta);
        double cantidad = 0, yCantidad = 0, yCurso = 0;
        for (const Palabra& p : palabras) {
            if (p.texto == QLatin1String("2,00")) {
                cantidad = p.xMin;
                yCantidad = p.yMin;
            }
            if (p.texto == QLatin1String("Curso"))
                yCurso = p.yMin;
        }
        ASSERT_GT(cantidad, 0);
        // Every word of the description, on one row or more, whole and
        // before the quantity; the rows in their order, the second line below them.
        QStringList leidas;
        double yAnterior = 0;
        int filas = 0;
        for (const Palabra& p : palabras) {
            if (!kSesenta.split(QLatin1Char(' ')).contains(p.texto) || p.yMin > yCurso)
                continue;
            leidas << p.texto;
            EXPECT_LT(p.xMax, cantidad) << p.texto.toStdString();
            if (p.yMin > yAnterior + 1) {
                ++filas;
                yAnterior = p.yMin;
            }
        }
        EXPECT_EQ(leidas.join(QLatin1Char(' ')), kSesenta);
        EXPECT_GE(filas, 2);
        EXPECT_NEAR(yCantidad, palabras.front().yMin, 2) << "the quantity on the line's first row";
        EXPECT_GT(yCurso, yAnterior + 1) << "the next line below the last row";
    }
    QFile::remove(pagina.fichero);
}

} // namespace
