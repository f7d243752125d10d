# The Debian packages, built by scripts/package with CPack into the build folder:
# <name>_<version>_amd64.deb, their library dependencies found from the binaries.
# pxc-clustering holds the programs and everything installed without a component;
# python3-pxc-clustering, from the same build, the Python module (component python),
# as Debian splits a library's Python binding into a package of its own.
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
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME pxc-clustering)
set(CPACK_DEBIAN_UNSPECIFIED_FILE_NAME DEB-DEFAULT)
if(TARGET pxc_python)
  set(CPACK_COMPONENTS_ALL Unspecified python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-pxc-clustering)
  set(CPACK_DEBIAN_PYTHON_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  # Built for one Python version, as Debian's python3:Depends pins it.
  math(EXPR _next_minor "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}), python3 (<< ${Python3_VERSION_MAJOR}.${_next_minor}), python3-numpy")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "pxc-clustering")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
"clustering of points given by their pairwise distances (Python 3)
The Python module pxc runs the engine of PXC-Clustering Tool on NumPy
arrays: distance matrices of feature tables, superparamagnetic and
sequential clustering runs with their records, the suggested temperature
and the stable clusters, and an estimator in scikit-learn's shape.
.
Runs can write the experiment files that pxc and pxc-gui open.")
else()
  set(CPACK_COMPONENTS_ALL Unspecified)
endif()
include(CPack)
