#pragma once
// The PDF run's tests: a company to draw from (PdfPrueba), and a PDF file
// read back by the poppler tools: the text lines of each page with their
// places (pdftotext -bbox-layout), and the output of any tool.

#include "ApoyoImpresion.h"
#include "apoyo/EscritorPdfGrabado.h"
#include "printing/CamposDocumento.h"
#include "printing/DocumentoPdf.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace pruebas {

// ---- a company for the runs -----------------------------------------------------

class PdfPrueba : public ConEmpresaImpresion {
protected:
    void SetUp() override
    {
        ConEmpresaImpresion::SetUp();
        empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", "Peluqueria Lola"}});
        empresa->insertar("Clientes", {{"Codigo", 8}, {"Razon Social", "Barberia Juan"}});
        brv::PaginaActual = 9;
    }
    static void opcion(const QString& clave, const QString& valor)
    {
        brv::GuardarConfiguracion(QStringLiteral("Opciones"), clave, valor);
    }
    void formato(int codigo, const QString& fichero, const QVariantMap& mas = {})
    {
        InsertarFormatoPagina(empresa->bd(), codigo, fichero, 9, mas);
    }
    void elemento(int codigo, const QString& ubicacion, const QString& campo, double h, double v,
                  const QVariantMap& mas = {})
    {
        InsertarElementoFormato(empresa->bd(), codigo, ubicacion, ++linea, campo, h, v, "DejaVu Sans", mas);
    }
    // An invoice of that number for customer `cliente` with `lineas` lines
    // "Linea k" of k × 1 at 10 % (no surcharge).
    void factura(int numero, int cliente, int lineas, const QString& clase = QStringLiteral("Facturas de Venta"))
    {
        empresa->insertar("Cabecera " + clase, {{"Numero", numero}, {"Moneda", 2}, {"Cliente", cliente}});
        for (int k = 1; k <= lineas; ++k)
            empresa->insertar("Lineas " + clase, {{"Numero", numero}, {"Linea", k}, {"Articulo", "A"},
                                                  {"Descripcion", QStringLiteral("Linea %1").arg(k)},
                                                  {"Cantidad", 1}, {"Precio", k}, {"IVA", 10}});
    }
    brv::ResultadoDocumentoPdf grabar(int codigo, const QStringList& marcadas, EscritorPdfGrabado& w,
                                      qint32 fichero = 1)
    {
        const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(codigo, fichero, marcadas, &w);
        EXPECT_TRUE(r.escrito()) << r.motivo.toStdString();
        return r;
    }
    int linea = 0;
};

// ---- a file read back ------------------------------------------------------------

struct LineaLeida {
    double x = 0, y = 0; // points from the top left corner
    QString texto;
};
struct PaginaLeida {
    double ancho = 0, alto = 0;
    std::vector<LineaLeida> lineas;
    QStringList textos() const
    {
        QStringList r;
        for (const LineaLeida& l : lineas)
            r << l.texto;
        return r;
    }
    const LineaLeida* con(const QString& texto) const
    {
        for (const LineaLeida& l : lineas)
            if (l.texto == texto)
                return &l;
        return nullptr;
    }
};

inline QString salida(const QString& programa, const QStringList& argumentos, int* codigo = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    if (codigo)
        *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// The pages of the file as pdftotext reads them: each line of words with its place.
inline std::vector<PaginaLeida> leerPdf(const QString& ruta)
{
    QXmlStreamReader x(salida("pdftotext", {"-bbox-layout", ruta, "-"}));
    std::vector<PaginaLeida> paginas;
    LineaLeida linea;
    QStringList palabras;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("page")) {
            paginas.push_back({x.attributes().value("width").toDouble(), x.attributes().value("height").toDouble(), {}});
        } else if (x.isStartElement() && x.name() == QLatin1String("line")) {
            linea = {x.attributes().value("xMin").toDouble(), x.attributes().value("yMin").toDouble(), {}};
            palabras.clear();
        } else if (x.isStartElement() && x.name() == QLatin1String("word")) {
            palabras << x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("line")) {
            linea.texto = palabras.join(' ');
            paginas.back().lineas.push_back(linea);
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return paginas;
}

} // namespace pruebas
