#pragma once
// The widget side of the record opener: registering a record window under
// its name, the search opener that fills a code and a name control, and the
// quick-add offer of a code field.

#include "core/ModClaves.h" // kNoExiste, the mark beside a code that does not exist
#include "core/RegistroVentanas.h"
#include "platform/dao/Dao.h"

#include <QWidget>

#include <functional>

namespace brv {

// Where modeless record windows are shown (the main window's MDI area);
// without one they show as top-level windows.
void FijarContenedorFichas(std::function<void(QWidget*)> mostrar);
void MostrarFichaNoModal(QWidget* ventana);

// Registers window class V under `nombre`: each opening creates a new V,
// hands it CodigoBusqueda, NombreDocumento and AltaRapida where V has them,
// and shows it (modal when the opener asks).
template <class V>
void RegistrarFicha(const QString& nombre)
{
    RegistrarVentana(nombre, [](const AperturaVentana& datos) {
        auto* v = new V;
        v->setAttribute(Qt::WA_DeleteOnClose);
        if constexpr (requires { v->CodigoBusqueda = QString(); })
            v->CodigoBusqueda = datos.CodigoBusqueda;
        if constexpr (requires { v->NombreDocumento = QString(); })
            if (!datos.NombreDocumento.isEmpty())
                v->NombreDocumento = datos.NombreDocumento;
        if constexpr (requires { v->AltaRapida = QString(); })
            v->AltaRapida = datos.AltaRapida;
        if (datos.modal) {
            v->setWindowModality(Qt::ApplicationModal);
            v->show();
        } else {
            MostrarFichaNoModal(v);
        }
    });
}

// Shows the search dialog over a table; when the user chooses a row, its
// code goes into `codigo`, its name into `nombre`, and the focus moves past
// the code field as if the user had typed it (so the field's own check runs).
void AbrirBusqueda(QWidget* codigo, QWidget* nombre, const QString& tabla, const QString& campoCodigo,
                   const QString& campoNombre, bool actualiza, const QString& campoBusqueda = QString(),
                   bool seleccionMultiple = false, bool soloCompuestos = false);

// Checks a typed code against its master table: shows the record's name in
// `nombre`, or, when the code is missing, offers to create it in the table's
// own window, and marks the name " ¡¡ NO EXISTE !! " until the code exists.
// The calling window learns which field to come back to through its
// "CreandoAlta" property, set to the field's "Index" property.
void OfrecerAltaCodigo(dao::Database& bd, QWidget* codigo, QWidget* nombre, const QString& tabla,
                       const QString& campoNombre);

} // namespace brv
