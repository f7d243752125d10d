# The Debian package, built by scripts/package with CPack into the build folder:
# <name>_<version>_amd64.deb, its library dependencies found from the binaries.
set(PXC_PACKAGE_MAINTAINER "PXC-Clustering Tool developers <pxc-clustering@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pxc-clustering)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PXC_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clustering of points given by their pairwise distances")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"PXC-Clustering Tool clusters a set of points given only their pairwise
distances, by superparamagnetic clustering (Potts spins on a graph of
k nearest neighbours, simulated with the Swendsen-Wang Monte Carlo method
on a ladder of temperatures) or by its sequential variant, which builds
a binary clustering tree.
.
The package holds the desktop program pxc-gui (cluster-size diagram,
clustering tree, PDF reports) and the command-line runner pxc for batch
work on the same experiment files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PXC_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Help and reports open in the desktop's PDF viewer through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Folders in the package get the usual modes whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
