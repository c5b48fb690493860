// Tables printed into a PDF file and read back as text.

#include "core/impresion/Impresion.h"

#include "platform/print/Superficie.h"
#include "ui/printing/SalidaImpresora.h"
#include "ui/printing/clsTablePrint.h"

#include <gtest/gtest.h>

using namespace brv;
using pruebas::lineas;

namespace {

class TablaEnPdf : public pruebas::ConImpresora {
protected:
    // Prints the table from the top margin, a new page at each NewPage, and
    // ends the document.
    void imprimir(clsTablePrint& t)
    {
        SuperficieImpresion& p = ImpresoraPrograma();
        SalidaImpresora salida(p);
        t.NewPage = [&p](SalidaTabla&, bool&, bool&, int) { p.nuevaPagina(); };
        salida.setCurrentY(t.MarginTop);
        t.DrawTable(salida, 0, 1);
        ASSERT_TRUE(p.terminarDocumento());
    }

    // A table of two columns (code, name) and n rows, 10-point font,
    // header repeated on every page, 1 cm margins.
    static clsTablePrint clientes(int n)
    {
        const FuenteCelda fuente = std::make_shared<QFont>(QStringLiteral("DejaVu Sans"), 10);
        clsTablePrint t;
        t.setHasFooter(true);
        t.setCols(2);
        t.setRows(n);
        t.setColWidth(0, 1500);
        t.setColWidth(1, 4000);
        t.setHeaderText(0, 0, "Codigo");
        t.setHeaderText(0, 1, "Nombre");
        t.setHeaderFont(-1, -1, fuente);
        if (n > 0)
            t.setFontMatrix(-1, -1, fuente);
        t.setFooterFont(-1, fuente);
        t.setFooterText(1, "Fin de la tabla");
        for (int f = 0; f < n; ++f) {
            t.setTextMatrix(f, 0, QStringLiteral("C%1").arg(f + 1, 3, 10, QLatin1Char('0')));
            t.setTextMatrix(f, 1, QStringLiteral("Cliente %1").arg(f + 1));
        }
        t.MarginLeft = 567;
        t.MarginTop = 567;
        t.MarginBottom = 567;
        t.CellXOffset = 60;
        t.CellYOffset = 30;
        t.PrintHeaderOnEveryPage = true;
        return t;
    }
};


TEST_F(TablaEnPdf, SaltosDePaginaConLaCabeceraEnCadaUna)
{
    clsTablePrint t = clientes(120);
    imprimir(t);
    const QStringList paginas = paginasPdf();
    ASSERT_GE(paginas.size(), 2);
    QStringList filas;
    for (const QString& pagina : paginas) {
        const QStringList l = lineas(pagina);
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l[0], "Codigo Nombre");
        for (int i = 1; i < l.size(); ++i)
            filas << l[i];
    }
    ASSERT_EQ(filas.size(), 121);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(filas[i], QStringLiteral("C%1 Cliente %2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(i + 1));
    EXPECT_EQ(filas.last(), "Fin de la tabla");
    EXPECT_TRUE(lineas(paginas.last()).endsWith("Fin de la tabla"));
}

TEST_F(TablaEnPdf, LasFilasPorPaginaSonLasCalculadas)
{
    clsTablePrint t = clientes(120);
    SalidaImpresora salida(ImpresoraPrograma());
    const int porPagina = t.CalcNumRowsPerPage(salida, true, false);
    imprimir(t);
    const QStringList paginas = paginasPdf();
    ASSERT_GE(paginas.size(), 2);
    // The header line and the rows of a full page.
    EXPECT_EQ(lineas(paginas[0]).size(), porPagina + 1);
}

TEST_F(TablaEnPdf, LaCeldaCombinadaSeImprimeUnaVezEnElCentro)
{
    clsTablePrint t = clientes(3);
    for (int f = 0; f < 3; ++f)
        t.setTextMatrix(f, 0, "Bilbao");
    t.setMergeCol(0, true);
    imprimir(t);
    const QString texto = textoPdf();
    EXPECT_EQ(texto.count("Bilbao"), 1);
    // Centred across the three rows: level with the middle one.
    const QRectF bilbao = cajaPalabra("Bilbao");
    const QRectF medio = cajaPalabra("2");
    ASSERT_FALSE(bilbao.isEmpty());
    ASSERT_FALSE(medio.isEmpty());
    EXPECT_NEAR(bilbao.center().y(), medio.center().y(), 1.0);
}

TEST_F(TablaEnPdf, UnaFilaMasAltaQueLaPaginaSeCortaYLaImpresionTermina)
{
    clsTablePrint t = clientes(3);
    t.setTextMatrix(1, 1, QStringLiteral("Alta") + QStringLiteral("\nlinea").repeated(150));
    imprimir(t);
    const QString texto = textoPdf();
    // Each row once, each on a page of its own, after the first page that
    // could not hold it.
    EXPECT_EQ(texto.count("C001"), 1);
    EXPECT_EQ(texto.count("C002"), 1);
    EXPECT_EQ(texto.count("C003"), 1);
    EXPECT_LE(paginasPdf().size(), 4);
}

TEST_F(TablaEnPdf, UnaTablaSinFilasImprimeLaCabecera)
{
    clsTablePrint t = clientes(0);
    imprimir(t);
    EXPECT_EQ(lineas(textoPdf()), (QStringList{"Codigo Nombre", "Fin de la tabla"}));
}

TEST_F(TablaEnPdf, ElAmpersandSeImprimeTalCual)
{
    clsTablePrint t = clientes(1);
    t.setTextMatrix(0, 1, "Corte & Color");
    imprimir(t);
    EXPECT_TRUE(textoPdf().contains("Corte & Color"));
}

} // namespace
