#pragma once
// A company for the tests of the document windows: euros as the main
// currency, two decimals, one currency shown unless a test turns the second
// on; documents of any kind written straight into their tables; a window
// opened on a kind. Each area's tests add their parties (ApoyoVentas.h,
// ApoyoCompras.h).

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/PantallaPrincipal.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "ui/VentanaDocumento.h"
#include "ui/VentanaFichero.h"

#include <QApplication>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pruebas {

// A document window whose save is recorded: a save that goes through ends
// the edit, one that does not leaves it (guardarBien).
template <class V>
class GuardadoAnotado : public V {
public:
    int guardados = 0;
    bool guardarBien = true;
    bool GuardarDocumento() override
    {
        if (!this->AnadiendoDocumento() && !this->DocumentoModificado())
            return true;
        ++guardados;
        if (!guardarBien)
            return false;
        this->estado().EnAlta = this->estado().Modificado = false;
        return true;
    }
};

// The answers to the save question before an action that leaves the
// document, and what each leads to: Yes with a save that goes through, No,
// Cancel, and Yes with a save that does not go through (the edit stays).
struct RespuestaGuardar {
    brv::Respuesta respuesta;
    bool guardarBien;
    bool sigue;     // the action goes ahead
    int guardados;  // saves asked for
};
const std::vector<RespuestaGuardar>& RespuestasGuardar();

// What an action on a changed stored document did after the save question
// answered `r`: the question asked once with its three buttons and the saves
// it asked for; when the action went ahead, the edit gone and the counter
// `contadorDespues` shown (none: the window closed) and `entregas` things
// handed on (prints, labels); otherwise the edit `editado` still in field
// `campo`, the counter `contadorAntes`, the window open and nothing handed on.
struct TrasPregunta {
    const char* contadorDespues;
    int entregas;
};
void ComprobarTrasPregunta(const brv::VentanaDocumento& v, const RespuestaGuardar& r, int guardados,
                           const TrasPregunta& esperado, bool abierta, qsizetype entregados, int campo,
                           const QString& editado, const QString& contadorAntes);

// What a test makes fail inside a document window's write: after the
// kind's further rows (receipts, payments, tickets, delivery notes) and
// before the rest, for the write it names.
using FalloEscritura = std::shared_ptr<std::optional<brv::AccionEscritura>>;
// The kind's writes of `d` with that failure added.
void InyectarFallo(brv::DescripcionDocumento& d, const FalloEscritura& fallo);
// Deleting the shown document (confirmed, with its instalments) while its
// deletion fails: the failure is said, `volcado()` stays `antes` and the
// document stays shown.
void ComprobarEliminacionFallida(brv::VentanaDocumento& v, const FalloEscritura& fallo,
                                 const std::function<QStringList()>& volcado, const QStringList& antes);
// Saving the shown document changed in header field `campo` (typed
// `texto`) while its save fails: the failure is said, `volcado()` stays
// `antes`, and the edit stays on screen.
void ComprobarGuardadoFallido(brv::VentanaDocumento& v, const FalloEscritura& fallo,
                              const std::function<QStringList()>& volcado, const QStringList& antes, int campo,
                              const QString& texto);

struct LineaPrueba {
    QString articulo;
    double cantidad = 0;
    double precio = 0;
    double descuento = 0;
    double iva = 0;
    double re = 0;
    QString descripcion = QStringLiteral("Artículo");
};

// The window registered as `nombre`, opened on a kind as its menu command
// opens it in the main window, and its frame; nullptr when none opened.
template <class V>
V* AbrirDesdeMenu(PantallaPrincipal& pantalla, const QString& nombre, const QString& clase, QMdiSubWindow*& marco)
{
    brv::AperturaVentana datos;
    datos.NombreDocumento = clase;
    if (!brv::AbrirVentanaRegistrada(nombre, datos))
        return nullptr;
    QApplication::processEvents();
    marco = pantalla.area->activeSubWindow();
    return marco ? qobject_cast<V*>(marco->widget()) : nullptr;
}

// A header field holding a code its table lacks, left with Tab while each
// question is a real modal box over the main window, "Sí" answered once:
// the questions asked, the windows opened in the area for the quick add
// and the code the one opened is adding; then that window filled
// (`rellenar`) and saved, so it closes itself: whether the focus came back
// to the field, and the name beside it once the field is left again.
struct AltaRapidaCampo {
    QStringList preguntas;
    int ventanas = 0;
    QString codigoAlta;
    bool focoDeVuelta = false;
    QString nombre;
};
AltaRapidaCampo AltaRapidaDesdeCampo(PantallaPrincipal& pantalla, brv::VentanaDocumento& v, int indice,
                                     const QString& codigo, const std::function<void(brv::VentanaFichero&)>& rellenar);

class ConDocumentos : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a document: its header (Numero, Fecha, Moneda 2 and the given
    // columns) and its lines numbered 1 to n, unless `numeros` gives them.
    void documento(const QString& clase, qint32 numero, const QVariantMap& cabecera,
                   const std::vector<LineaPrueba>& lineas, const std::vector<int>& numeros = {});
    // Opens the window (of class V) on a kind: loaded, and activated once.
    template <class V>
    V& abrir(const QString& clase, const QString& codigoBusqueda = QString())
    {
        auto v = std::make_unique<V>();
        V& r = *v;
        ventana = std::move(v);
        preparar(clase, codigoBusqueda);
        return r;
    }
    // Shows the window and makes it the active one (for focus and keys).
    void mostrar();
    // The rows of a table's columns, "a|b|c", in key order.
    QStringList filas(const QString& sql, const QVariantList& parametros = {});
    // The rows of the tax breakdown as shown, "base|rate|VAT|rate|surcharge".
    static QStringList textosBases(const QTableWidget* g);
    // The rows of the line grid as shown: article, description, quantity, price, amount.
    static QStringList rejilla(brv::VentanaDocumento& v);
    // The amount labels of the given indexes, "a|b|c".
    static QString importes(const brv::VentanaDocumento& v, std::initializer_list<int> indices);

    std::unique_ptr<brv::VentanaDocumento> ventana;

private:
    void preparar(const QString& clase, const QString& codigoBusqueda);
};

} // namespace pruebas
