#include "apoyo/ApoyoDocumentos.h"

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "platform/settings/Configuracion.h"
#include "schema/ClasesDocumento.h"

#include <QApplication>
#include <QTest>

namespace pruebas {

void ConDocumentos::SetUp()
{
    ConEmpresa::SetUp();
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::CambioMonedaSecundaria = 166.386;
    brv::NumDecimalesPesetas = 0;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesCantidades = 2;
    brv::NumDecimalesDescuento = 2;
    brv::NumDecimalesTotalDocumento = 2;
    brv::ModoBActivo = false;
}

void ConDocumentos::TearDown()
{
    ventana.reset();
    for (const char* clave : {"ImagenMonedaSecundaria", "TextoMonedaPrincipal", "TextoMonedaSecundaria",
                              "TextoImpuesto1", "TextoImpuesto2"})
        brv::GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromLatin1(clave), QString());
    for (int n = 0; n <= 10; ++n)
        for (const char* sufijo : {"DocVentas", "FacVentas", "DocCompras"})
            brv::GuardarConfiguracion(QStringLiteral("Opciones"),
                                      QStringLiteral("AnchoCol%1%2").arg(n).arg(QString::fromLatin1(sufijo)), QString());
    brv::MonedaDual = false;
    brv::ModoBActivo = false;
    ConEmpresa::TearDown();
}

void ConDocumentos::documento(const QString& clase, qint32 numero, const QVariantMap& cabecera,
                             const std::vector<LineaPrueba>& lineas, const std::vector<int>& numeros)
{
    QVariantMap c = {{QStringLiteral("Numero"), numero},
                     {QStringLiteral("Fecha"), QStringLiteral("2024-03-05 00:00:00")},
                     {QStringLiteral("Moneda"), 2}};
    for (auto it = cabecera.cbegin(); it != cabecera.cend(); ++it)
        c.insert(it.key(), it.value());
    empresa->insertar(brv::CabeceraDocumento(clase), c);
    for (size_t i = 0; i < lineas.size(); ++i) {
        const LineaPrueba& l = lineas[i];
        empresa->insertar(brv::LineaDocumento(clase),
                          {{QStringLiteral("Numero"), numero},
                           {QStringLiteral("Linea"), i < numeros.size() ? numeros[i] : int(i + 1)},
                           {QStringLiteral("Articulo"), l.articulo},
                           {QStringLiteral("Descripcion"), l.descripcion},
                           {QStringLiteral("Cantidad"), l.cantidad},
                           {QStringLiteral("Precio"), l.precio},
                           {QStringLiteral("Descuento"), l.descuento},
                           {QStringLiteral("IVA"), l.iva},
                           {QStringLiteral("RE"), l.re}});
    }
}

void ConDocumentos::preparar(const QString& clase, const QString& codigoBusqueda)
{
    ventana->NombreDocumento = clase;
    ventana->CodigoBusqueda = codigoBusqueda;
    ventana->cargar();
    ventana->activar();
}

void ConDocumentos::mostrar()
{
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    QApplication::processEvents();
}

const std::vector<RespuestaGuardar>& RespuestasGuardar()
{
    using brv::Respuesta;
    static const std::vector<RespuestaGuardar> r = {
        {Respuesta::Si, true, true, 1},
        {Respuesta::No, true, true, 0},
        {Respuesta::Cancelar, true, false, 0},
        {Respuesta::Si, false, false, 1},
    };
    return r;
}

QStringList ConDocumentos::textosBases(const QTableWidget* g)
{
    QStringList r;
    for (int f = 0; f < g->rowCount(); ++f) {
        QStringList fila;
        for (int c = 0; c < g->columnCount(); ++c)
            fila << (g->item(f, c) ? g->item(f, c)->text() : QString());
        r << fila.join(QLatin1Char('|'));
    }
    return r;
}

QStringList ConDocumentos::filas(const QString& sql, const QVariantList& parametros)
{
    dao::Recordset rs = empresa->bd().OpenRecordset(sql, parametros);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i)
            f << rs.value(i).toString();
        r << f.join(QLatin1Char('|'));
    }
    rs.Close();
    return r;
}

} // namespace pruebas
