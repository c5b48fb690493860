/*
 * Passes a finished SalidaListado on to the print routine, the text and HTML exporters or a grid
 * of cells, choosing for each which lines, sums and flags go along. The print functions receive
 * the routine as an argument, so a caller can put another in ImprimirLista's place.
 */
#include "reports/lists/SalidasListado.h"

#include "core/ExportarListas.h"
#include "core/ImprimirListas.h"

namespace brv {

ImpresionLista ImpresionListaPrograma()
{
    return [](const ListaImprimible& lista, const QString& titulo, bool solo, const QString& s1, const QString& s2,
              const QString& c1, const QString& c2, bool terminar, bool cabecera, bool empresa) {
        ImprimirLista(lista, titulo, solo, s1, s2, c1, c2, terminar, cabecera, empresa);
    };
}

QString LineaSeleccionListado(bool activa, const QString& campo, const QString& desde, const QString& hasta)
{
    if (!activa)
        return {};
    // Field Codigo from 1 to 9 gives "Codigo Desde:1 Hasta:9"; an empty bound leaves its label
    // with nothing after it.
    return campo + QStringLiteral(" Desde:") + desde + QStringLiteral(" Hasta:") + hasta;
}

void imprime_listado(const SalidaListado& s, int copias, const ImpresionLista& imprimir)
{
    for (int i = 0; i < copias; ++i) {
        if (s.sumasVisibles) {
            // terminar is false here and true in the sums call, which ends the job: two copies
            // with sums make four calls and two jobs.
            imprimir(s.lista, s.titulo, false, s.lineaSeleccion, {}, s.lineaCuenta, {}, false, true, s.cabeceraEmpresa);
            imprimir(s.sumas, s.titulo, false, {}, {}, {}, {}, true, false, false);
        } else {
            imprimir(s.lista, s.titulo, false, s.lineaSeleccion, {}, s.lineaCuenta, {}, true, true, s.cabeceraEmpresa);
        }
    }
}

void imprime_seleccion(const SalidaListado& s, int copias, const ImpresionLista& imprimir)
{
    for (int i = 0; i < copias; ++i)
        imprimir(s.lista, s.titulo, true, {}, {}, {}, {}, true, true, false);
}

void listado_en_fichero(const SalidaListado& s, const QString& ruta)
{
    ExportarListaTexto(s.lista, ruta, s.titulo, false, {}, {}, s.lineaCuenta, {}, s.sumasVisibles ? &s.sumas : nullptr);
}

void listado_en_web(const SalidaListado& s, const QString& ruta)
{
    ExportarListaHtml(s.lista, ruta, s.titulo, false, {}, {}, s.lineaCuenta, {});
}

QList<QStringList> CeldasHojaListado(const ListaImprimible& lista)
{
    // Two columns and three rows give four lists of two texts.
    QList<QStringList> celdas{lista.titulos()};
    for (const FilaLista& f : lista.filas) {
        QStringList fila;
        for (int c = 0; c < lista.columnas.size(); ++c)
            fila << f.texto(c);
        celdas << fila;
    }
    return celdas;
}

} // namespace brv
