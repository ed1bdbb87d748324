quillmark-run
--memory-limit
0
x.qmu
