/*
 * Gives tests of document windows their starting state, their actions and their readings. The
 * fixture sets the currency and decimal globals after the company is ready, writes documents into
 * its tables, opens a window on them and turns grids, labels and queries into bar-separated text
 * that a test compares as strings. The free functions drive a window through a quick add, a
 * failing write or the save question. They share one dialog script, `DialogosGuion::actual()`, so
 * answers are queued before the action that asks for them, and what was asked is read afterwards.
 */
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/DialogosGuion.h"

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "schema/ClasesDocumento.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace pruebas {

// The field's window has to be active already, since the focus check comes before anything is
// typed. If the Tab does not leave exactly one file window in the area, the filling and saving are
// skipped: `codigoAlta` stays empty and `focoDeVuelta` false, while the name and the questions are
// still returned.
AltaRapidaCampo AltaRapidaDesdeCampo(PantallaPrincipal& pantalla, brv::VentanaDocumento& v, int indice,
                                     const QString& codigo, const std::function<void(brv::VentanaFichero&)>& rellenar)
{
    AltaRapidaCampo r;
    DialogosGuion& dialogos = DialogosGuion::actual();
    QLineEdit* campo = v.campo(indice);
    campo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), campo);
    campo->setText(codigo);
    // Questions asked before this point belong to the caller; the loop at the end starts from this
    // count, so with 2 earlier questions it copies from index 2 on.
    const size_t antes = dialogos.preguntas().size();
    dialogos.enPantalla(true);
    dialogos.responder(brv::Respuesta::Si);
    QTest::keyClick(campo, Qt::Key_Tab);
    // One round may not be enough, because handling an event can post further ones.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    brv::VentanaFichero* alta = nullptr;
    // Counts the file windows found in the area, including one that was open before the call, so
    // the caller should start with none.
    for (QMdiSubWindow* s : pantalla.area->subWindowList())
        if (auto* f = qobject_cast<brv::VentanaFichero*>(s->widget())) {
            ++r.ventanas;
            alta = f;
        }
    // `alta` is non-null once the count is 1. It must not be used after the save below, as the
    // window closes and is deleted.
    if (r.ventanas == 1 && alta->EnAlta()) {
        r.codigoAlta = alta->textoCampo(alta->descripcion().campos.front().indice);
        rellenar(*alta);
        EXPECT_TRUE(alta->guarda_registro());
        // Its deletion on closing, as the event loop does it, then its frame's close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // Both conditions matter: the document's frame must be the active one again, and the focus
        // must be on the same field rather than elsewhere in that window.
        r.focoDeVuelta = pantalla.area->activeSubWindow() && pantalla.area->activeSubWindow()->widget() == &v
                         && QApplication::focusWidget() == campo;
        // This second Tab leaves the field with its code now stored, which is why the name label
        // is read after it.
        if (r.focoDeVuelta) {
            QTest::keyClick(campo, Qt::Key_Tab);
            QApplication::processEvents();
        }
    }
    dialogos.enPantalla(false);
    r.nombre = v.etiNombre[size_t(indice)]->text();
    for (size_t i = antes; i < dialogos.preguntas().size(); ++i)
        r.preguntas << dialogos.preguntas()[i].texto;
    return r;
}

// The base set-up runs first, so the values assigned here are the ones in force when the test body
// starts.
void ConDocumentos::SetUp()
{
    ConEmpresa::SetUp();
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    // The fixed conversion rate, in pesetas for one euro: 10 euros are 1663.86 pesetas.
    brv::CambioMonedaSecundaria = 166.386;
    brv::NumDecimalesPesetas = 0;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesCantidades = 2;
    brv::NumDecimalesDescuento = 2;
    brv::NumDecimalesTotalDocumento = 2;
    brv::ModoBActivo = false;
}

// The window is destroyed before the settings are emptied and before the base closes down, so it
// does not outlive the company it was opened on.
void ConDocumentos::TearDown()
{
    ventana.reset();
    for (const char* clave : {"ImagenMonedaSecundaria", "TextoMonedaPrincipal", "TextoMonedaSecundaria",
                              "TextoImpuesto1", "TextoImpuesto2"})
        brv::GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromLatin1(clave), QString());
    // Empties 33 width settings, 11 columns by 3 suffixes, from `AnchoCol0DocVentas` to
    // `AnchoCol10DocCompras`, so that widths kept by one test do not reach the next.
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
    // `insert` replaces an existing key, so a test can override the default date or currency.
    // `Numero` should not be overridden here, because the lines below are written with the
    // `numero` argument.
    for (auto it = cabecera.cbegin(); it != cabecera.cend(); ++it)
        c.insert(it.key(), it.value());
    empresa->insertar(brv::CabeceraDocumento(clase), c);
    for (size_t i = 0; i < lineas.size(); ++i) {
        const LineaPrueba& l = lineas[i];
        // A `numeros` shorter than `lineas` falls back to the position: three lines with {5, 7}
        // are numbered 5, 7 and 3.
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

// `abrir` stores the window in `ventana` before calling this. The kind and the search code are set
// ahead of `cargar` so that they are in place when it runs.
void ConDocumentos::preparar(const QString& clase, const QString& codigoBusqueda)
{
    ventana->NombreDocumento = clase;
    ventana->CodigoBusqueda = codigoBusqueda;
    ventana->cargar();
    ventana->activar();
}

// Keyboard focus needs an active window, and activation may arrive late from the window system,
// hence the wait before the last events are handled.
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
    // `guardados` counts attempts, not successes: the last row expects 1 although its save fails,
    // matching `GuardadoAnotado`, which counts before it looks at `guardarBien`.
    static const std::vector<RespuestaGuardar> r = {
        {Respuesta::Si, true, true, 1},
        {Respuesta::No, true, true, 0},
        {Respuesta::Cancelar, true, false, 0},
        {Respuesta::Si, false, false, 1},
    };
    return r;
}

// `fallo` must point to an optional. The pointer is shared with the caller, who can therefore arm,
// change or clear the failure after this call; an empty optional equals no action, so nothing is
// thrown.
void InyectarFallo(brv::DescripcionDocumento& d, const FalloEscritura& fallo)
{
    // Copied before the member is replaced, otherwise the new function would have no way to reach
    // the kind's own writes.
    const auto ademas = d.escritura.ademas;
    d.escritura.ademas = [ademas, fallo](dao::Database& bd, qint32 numero, brv::AccionEscritura accion) {
        if (ademas)
            ademas(bd, numero, accion);
        // Thrown after the kind's own rows have been written, so a test can see whether those are
        // undone too.
        if (*fallo == accion)
            throw brv::ErrorNumerado(3043, QStringLiteral("Error de disco o de red."));
    };
}

// The shown document needs instalments, as exactly three messages are expected. `fallo` is left
// armed, so the caller clears it before a deletion that should succeed.
void ComprobarEliminacionFallida(brv::VentanaDocumento& v, const FalloEscritura& fallo,
                                 const std::function<QStringList()>& volcado, const QStringList& antes)
{
    const QString numero = v.textoCampo(0);
    *fallo = brv::AccionEscritura::Eliminada;
    DialogosGuion::actual().reiniciar();
    DialogosGuion::actual().responder(brv::Respuesta::Si);       // the deletion
    DialogosGuion::actual().responder(brv::Respuesta::Si);       // with its instalments
    DialogosGuion::actual().responder(brv::Respuesta::Aceptar); // the failure said
    v.EliminarDocumento();
    // Stops here when the count differs, because index 2 is read next. ASSERT leaves just this
    // function, so the calling test goes on.
    ASSERT_EQ(DialogosGuion::actual().textos().size(), 3);
    EXPECT_TRUE(DialogosGuion::actual().textos()[2].contains(QStringLiteral("Error de disco o de red.")))
        << DialogosGuion::actual().textos()[2].toStdString();
    EXPECT_EQ(volcado(), antes);
    EXPECT_EQ(v.textoCampo(0), numero);
    DialogosGuion::actual().reiniciar();
}

void ComprobarGuardadoFallido(brv::VentanaDocumento& v, const FalloEscritura& fallo,
                              const std::function<QStringList()>& volcado, const QStringList& antes, int campo,
                              const QString& texto)
{
    *fallo = brv::AccionEscritura::Modificacion;
    v.campo(campo)->setText(texto);
    // Setting the text from code does not move the focus, so the handler for leaving the field is
    // called by hand.
    v.bdCampo_LostFocus(campo);
    // Cleared after the edit, so that a message raised by the field itself is not counted as the
    // failure's.
    DialogosGuion::actual().reiniciar();
    DialogosGuion::actual().responder(brv::Respuesta::Aceptar);
    EXPECT_FALSE(v.GuardarDocumento());
    ASSERT_EQ(DialogosGuion::actual().textos().size(), 1);
    EXPECT_TRUE(DialogosGuion::actual().textos()[0].contains(QStringLiteral("Error de disco o de red.")));
    EXPECT_EQ(volcado(), antes);
    EXPECT_TRUE(v.DocumentoModificado());
    EXPECT_EQ(v.textoCampo(campo), texto);
    DialogosGuion::actual().reiniciar();
}

// `v` is read even when the action closed the window, so the object must still exist then.
void ComprobarTrasPregunta(const brv::VentanaDocumento& v, const RespuestaGuardar& r, int guardados,
                           const TrasPregunta& esperado, bool abierta, qsizetype entregados, int campo,
                           const QString& editado, const QString& contadorAntes)
{
    ASSERT_EQ(DialogosGuion::actual().preguntas().size(), 1u) << DialogosGuion::actual().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(DialogosGuion::actual().preguntas()[0].texto, v.PreguntaModificado);
    EXPECT_EQ(DialogosGuion::actual().preguntas()[0].botones, brv::Botones::SiNoCancelar);
    EXPECT_EQ(guardados, r.guardados);
    if (r.sigue) {
        EXPECT_FALSE(v.DocumentoModificado());
        // `editado` must differ from what the document shown afterwards holds in `campo`, or the
        // check that the edit is gone fails.
        if (esperado.contadorDespues) {
            EXPECT_EQ(v.textoCampo(0), QString::fromLatin1(esperado.contadorDespues));
            // The edit is gone, saved or dropped.
            EXPECT_NE(v.textoCampo(campo), editado);
        } else {
            EXPECT_FALSE(abierta);
        }
        EXPECT_EQ(entregados, esperado.entregas);
    } else {
        EXPECT_TRUE(v.DocumentoModificado());
        EXPECT_EQ(v.textoCampo(campo), editado);
        EXPECT_EQ(v.textoCampo(0), contadorAntes);
        EXPECT_TRUE(abierta);
        EXPECT_EQ(entregados, 0);
    }
}

QStringList ConDocumentos::textosBases(const QTableWidget* g)
{
    QStringList r;
    for (int f = 0; f < g->rowCount(); ++f) {
        QStringList fila;
        // A cell without an item gives an empty piece, keeping the columns in place: "21||4.2".
        for (int c = 0; c < g->columnCount(); ++c)
            fila << (g->item(f, c) ? g->item(f, c)->text() : QString());
        r << fila.join(QLatin1Char('|'));
    }
    return r;
}

// Rows keep the order in which the recordset delivers them, so the order belongs in `sql`.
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

QStringList ConDocumentos::rejilla(brv::VentanaDocumento& v)
{
    QStringList r;
    for (int f = 0; f < v.lineas().rowCount(); ++f) {
        QStringList c;
        // Reads the model's display text, so numbers are compared as formatted on screen and not
        // as stored.
        for (int col : {0, 1, 5, 6, 8})
            c << v.lineas().index(f, col).data().toString();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The pieces follow the order of `indices`, so {3, 1} gives label 3 first. The indexes are not
// checked against the number of labels.
QString ConDocumentos::importes(const brv::VentanaDocumento& v, std::initializer_list<int> indices)
{
    QStringList r;
    for (int i : indices)
        r << v.etiImportes[size_t(i)]->text();
    return r.join(QLatin1Char('|'));
}

} // namespace pruebas
